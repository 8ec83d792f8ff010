import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import { build, inFolder, movie, script } from './documents.js';
import { withStage } from './player.js';

const [white, red, lime, blue, black] = ['#ffffff', '#ff0000', '#00ff00', '#0000ff', '#000000'];
const fontFile = '/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf';

/** 32 by 32, the upper half of one colour and the lower of another. */
function png(upper, lower = upper) {
  const image = new PNG({ width: 32, height: 32 });
  for (let i = 0; i < 32 * 32; i++) image.data.set(i < 16 * 32 ? upper : lower, 4 * i);
  return PNG.sync.write(image);
}

/** A movie of SWF 6 made of tags, each [code, body in hexadecimal] with a body shorter than 63 bytes. */
function swf(tags) {
  const body = Buffer.concat(tags.flatMap(([code, hex]) => {
    const bytes = Buffer.from(hex.replaceAll(' ', ''), 'hex');
    const header = Buffer.alloc(2);
    header.writeUInt16LE(code << 6 | bytes.length);
    return [header, bytes];
  }));
  const header = Buffer.from('46575306000000000000180100', 'hex');
  header.writeUInt32LE(header.length + body.length, 4);
  return Buffer.concat([header, body]);
}

const convert = (image, extension) => inFolder({ 'in.png': image }, (folder) => {
  execFileSync('ffmpeg', ['-v', 'error', '-i', 'in.png', '-q', '1', `out.${extension}`], { cwd: folder });
  return readFileSync(join(folder, `out.${extension}`));
});

test('objects', (t) => withStage(async (stage) => {
  await t.test('every image format', async () => {
    const formats = ['png', 'jpg', 'gif', 'tiff', 'bmp', 'pcx'];
    const image = png([255, 0, 0, 255], [0, 0, 255, 255]);
    await stage.play(build(movie({
      objects: formats.map((name, i) => `<image id="${name}" src="a.${name}" x="${32 * i}" height="64"/>`).join(''),
      frame: formats.map((name) => `<show objectId="${name}"/>`).join(''),
    }), { files: Object.fromEntries(formats.map((name) => [`a.${name}`, convert(image, name)])) }));
    await stage.expectPixels(formats.flatMap((_, i) => [[32 * i + 16, 10, red], [32 * i + 16, 54, blue]]));
  });

  await t.test('alpha, lossless and as JPEG, and tiled fills', async () => {
    const inline = `<content type="image/png"><![CDATA[${png([200, 100, 40, 255]).toString('base64')}]]></content>`;
    await stage.play(build(movie({
      styles: '<bitmapFillStyle id="tiles" src="half.png" type="tiled"/>',
      objects: `<shape id="s"><image src="half.png"/><image src="half.png" x="40" jpegQuality="95"/>
        <image x="80" alpha="128">${inline}</image><rectangle x="120" width="80" height="100" fillStyle="tiles"/></shape>`,
      frame: '<show objectId="s"/>',
    }), { files: { 'half.png': png([200, 100, 40, 128], [0, 0, 0, 0]) } }));
    const blended = '#e3b193';
    await stage.expectPixels([[16, 4, blended], [56, 4, blended], [96, 4, blended], [190, 70, blended], [56, 28, white]]);
  });

  await t.test('an embedded font draws non-Latin and HTML text', async () => {
    await stage.play(build(movie({
      objects: `<font id="f" src="${fontFile}" autoFillChars="true"/>
        <text id="plain" width="100" height="100" fontId="f" fontSize="80" color="black"><![CDATA[Г]]></text>
        <htmlText id="html" x="100" width="100" height="100" fontId="f" fontSize="80">
          <![CDATA[<font color="#ff0000">Π</font>]]></htmlText>`,
      frame: '<show objectId="plain"/><show objectId="html"/>',
    })));
    await stage.expectPixels([[13, 60, black], [38, 23, black], [38, 60, white], [113, 60, red], [130, 60, white], [148, 60, red]]);
  });

  await t.test('a button reacts to a click', async () => {
    await stage.play(build(movie({
      objects: `<square id="up" size="50" fillStyle="red"/><square id="over" size="50" fillStyle="lime"/>
        <button id="b" up="up" over="over" down="over" hit="up"><actionNextFrame event="release"/></button>
        <square id="done" x="100" size="50" fillStyle="blue"/>`,
      layers: `<layer><frame><show objectId="b"/><actions><actionStop/></actions></frame>
        <frame index="1"><show objectId="done"/></frame></layer>`,
    })));
    await stage.expectPixels([[25, 25, red], [125, 25, white]]);
    await stage.click(25, 25);
    await stage.expectPixels([[25, 25, lime], [125, 25, blue]]);
  });

  await t.test('nested sprites, defined where they are first needed', async () => {
    const showing = (id) => `<layers><layer><frame><show objectId="${id}" moveX="50" moveY="20"/></frame></layer></layers>`;
    await stage.play(build(movie({
      attributes: 'saveObjectsFirst="false"',
      objects: `<sprite id="outer"><objects><sprite id="inner" src="a.png">${showing('dot')}
        <objects><square id="dot" size="10" fillStyle="blue"/></objects></sprite></objects>${showing('inner')}</sprite>`,
      frame: '<show objectId="outer"/>',
    }), { files: { 'a.png': png([255, 0, 0, 255]) } }));
    await stage.expectPixels([[60, 30, red], [105, 45, blue], [5, 5, white]]);
  });

  await t.test('imported movies, clipped and not, beside shapes with the same ids', async () => {
    const guest = build(movie({
      attributes: 'compressed="true"',
      objects: '<image id="i" src="a.png" width="80" height="30"/>',
      frame: '<show objectId="i"/>',
    }), { files: { 'a.png': png([0, 0, 255, 255]) } });
    await stage.play(build(movie({
      objects: `<square id="before" x="100" size="20" fillStyle="red"/>
        <sprite id="whole" src="guest.swf"/><sprite id="cut" src="guest.swf" width="40" height="30" clipped="true"/>
        <square id="after" x="150" size="20" fillStyle="lime"/>`,
      frame: '<show objectId="before"/><show objectId="whole"/><show objectId="cut" moveY="50"/><show objectId="after"/>',
    }), { files: { 'guest.swf': guest } }));
    await stage.expectPixels([[110, 10, red], [160, 10, lime], [70, 15, blue], [30, 65, blue], [70, 65, white]]);
  });

  await t.test('a clip shown without an id is a clip of its own to its scripts', async () => {
    const inside = script('trace(eval(_target) == this); setProperty(this, _x, 100); trace(_root._x + " " + _x);');
    await stage.play(build(movie({
      objects: `<sprite id="s"><layers><layer><frame><actions>${inside}</actions></frame></layer></layers></sprite>`,
      frame: '<show objectId="s"/>',
    })));
    await stage.expectTraces(['true', '0 100']);
  });

  await t.test('an imported clip gets only the events that it asks for', async () => {
    // An empty sprite, placed twice with a handler for its load; the second placement does not ask for the event.
    const trace = (text, pushed = Buffer.from(`\0${text}\0`)) =>
      `96 ${pushed.length.toString(16).padStart(2, '0')} 00 ${pushed.toString('hex')} 26`;
    const handled = (depth, events, text) =>
      [26, `82 0${depth} 00 01 00 00 00 ${events} 01 00 00 00 08 00 00 00 ${trace(text)} 00 00 00 00 00`];
    const guest = swf([[39, '01 00 01 00 40 00 00 00'], handled(1, '01 00 00 00', 'a'), handled(2, '00 00 00 00', 'b'),
      [12, `${trace('frame')} 00`], [1, ''], [0, '']]);
    const host = movie({ objects: '<sprite id="s" src="guest.swf"/>', frame: '<show objectId="s"/>' });
    for (const played of [guest, build(host, { files: { 'guest.swf': guest } })]) {
      await stage.play(played);
      await stage.expectTraces(['a', 'frame']);
    }
  });

  await t.test('a clipped import cuts the clips that its scripts make, at any depth', async () => {
    const bars = [[10, 'ff0000'], [40000, '00ff00'], [60000, '0000ff'], [1048000, '000000']];
    const draw = bars.map(([depth, color], i) => `var c = createEmptyMovieClip("c${i}", ${depth});
      c.beginFill(0x${color}); c.moveTo(${50 * i}, 0); c.lineTo(${50 * i + 40}, 0);
      c.lineTo(${50 * i + 40}, 100); c.lineTo(${50 * i}, 100); c.endFill();`);
    const guest = build(movie({ frame: `<actions>${script(draw.join('\n'))}</actions>` }));
    await stage.play(build(movie({
      objects: '<sprite id="cut" src="guest.swf" width="200" height="50" clipped="true"/>',
      frame: '<show objectId="cut"/>',
    }), { files: { 'guest.swf': guest } }));
    await stage.expectPixels(bars.flatMap(([, color], i) => [[50 * i + 20, 25, `#${color}`], [50 * i + 20, 75, white]]));
  });
}));
