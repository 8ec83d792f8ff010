import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { build, command, inFolder, movie } from './documents.js';
import { withStage } from './player.js';

const [white, red, lime, blue, black] = ['#ffffff', '#ff0000', '#00ff00', '#0000ff', '#000000'];
const [redRef, limeRef, blueRef] = [[0x00ff, 0], [0xff00, 0], [0, 0x00ff]];

const record = (code, ...words) => [words.length + 3, 0, code, ...words];
const select = (slot) => record(0x012d, slot);
const pen = (width, color) => record(0x02fa, 0, width, 0, ...color);
const brush = (color) => record(0x02fc, 0, ...color, 0);
const characters = (text) => new Uint16Array(Uint8Array.from(Buffer.from(text)).buffer);

/** A placeable metafile of 1000 by 1000 units, 100 pixels each way. */
function metafile(...records) {
  const headers = [0xcdd7, 0x9ac6, 0, 0, 0, 1000, 1000, 960, 0, 0, 0, 1, 9, 0x300, 0, 0, 0, 0, 0, 0];
  return Buffer.from(Uint16Array.from([...headers, ...records.flat(), ...record(0)]).buffer);
}

/** The metafile as a sprite on the left, and as a bitmap on the right. */
const sideBySide = (file) => build(movie({
  objects: '<sprite id="vectors" src="a.wmf"/><sprite id="bitmap" src="a.wmf" exportAsRaster="true"/>',
  frame: '<show objectId="vectors"/><show objectId="bitmap" moveX="100"/>',
}), { files: { 'a.wmf': file } });

const onBothSides = (pixels) => pixels.flatMap(([x, y, color]) => [[x, y, color], [x + 100, y, color]]);

// The sanitizers do not see what Cairo writes, but the C library's checking allocator does.
test('dense lines leave the heap intact', () => {
  const zigzag = Array.from({ length: 81 }, (_, i) => [i * 12, i % 2 * 1000]);
  const files = { 'a.wmf': metafile(record(0x0325, zigzag.length, ...zigzag.flat())) };
  const objects = Array.from({ length: 50 }, (_, i) => `<sprite id="s${i}" name="s${i}" src="a.wmf" width="${50 + i}"/>`);
  const env = { ...process.env, LD_PRELOAD: 'libc_malloc_debug.so.0', MALLOC_CHECK_: '3' };
  const input = movie({ objects: objects.join('') });
  const { status, stderr } = inFolder(files, (cwd) => spawnSync(command, ['-', '-o', 'a.swf'], { cwd, env, input }));
  assert.deepEqual([status, stderr.toString()], [0, '']);
});

test('metafiles', (t) => withStage(async (stage) => {
  await t.test('shapes overlap in order, and curved ones are filled', async () => {
    await stage.play(sideBySide(metafile(
      brush(redRef), select(0), record(0x061c, 300, 300, 600, 600, 0, 0), // a rounded rectangle
      brush(limeRef), select(1), record(0x081a, 1000, 600, 600, 1000, 1000, 1000, 200, 200), // three quarters of a pie
      pen(60, blueRef), select(2), record(0x0325, 2, 700, 100, 950, 100), // a line
    )));
    await stage.expectPixels(onBothSides([
      [1, 1, white], [15, 15, red], [50, 50, lime], [85, 50, lime], [50, 85, lime], [75, 75, white], [80, 10, blue],
    ]));
  });

  await t.test('a hollow figure shows what lies beneath it', async () => {
    await stage.play(sideBySide(metafile(
      brush(redRef), select(0), record(0x041b, 1000, 1000, 0, 0), // a rectangle over everything
      record(0x02fc, 1, ...limeRef, 0), select(1), pen(40, blueRef), select(2), record(0x0418, 600, 600, 400, 400), // a ring
    )));
    await stage.expectPixels(onBothSides([[20, 20, red], [50, 50, red], [45, 50, red], [40, 50, blue], [50, 60, blue]]));
  });

  await t.test('text stands upright under a flipped axis', async () => {
    await stage.play(sideBySide(metafile(
      record(0x020c, -10000, 10000), // y grows upwards
      record(0x02fb, -8000, 0, 0, 0, 700, 0, 0, 0, 0, ...characters('Arial\0')), select(0),
      record(0x0521, 2, ...characters('LI'), 0, 0),
    )));
    await stage.expectPixels(onBothSides([[11, 30, black], [35, 68, black], [35, 22, white], [60, 40, black]]));
  });

  await t.test('a positive font height is that of the character cell', async () => {
    await stage.play(sideBySide(metafile(
      record(0x02fb, 1000, 0, 0, 0, 400, 0, 0, 0, 0, ...characters('Arial\0')), select(0),
      record(0x0521, 1, ...characters('H\0'), 0, 0),
    )));
    // The baseline is at 81 pixels, where an em of the cell's height would put it at 90.
    await stage.expectPixels(onBothSides([[12, 15, white], [12, 24, black], [12, 77, black], [12, 85, white]]));
  });

  await t.test('a bitmap inside brings the fallback picture', async () => {
    const redOverBlue = [40, 0, 1, 0, 2, 0, 1, 32, ...Array(12).fill(0), 0x00ff, 0, 0, 0x00ff];
    await stage.play(sideBySide(metafile(record(0x0f43, 0x20, 0xcc, 0, 2, 1, 0, 0, 1000, 600, 0, 0, ...redOverBlue))));
    await stage.expectPixels(onBothSides([[30, 25, red], [30, 75, blue], [80, 50, white]]));
  });

  await t.test('a damaged one is named, or skipped with errors ignored', async () => {
    const truncated = metafile().subarray(0, 42);
    const document = movie({
      objects: '<sprite id="logo" src="a.wmf"/><square id="s" size="50" fillStyle="red"/>',
      frame: '<show objectId="logo"/><show objectId="s"/>',
    });
    const files = { 'a.wmf': truncated };
    assert.throws(() => build(document, { files }), ({ stderr }) => ['logo', 'a.wmf', 'truncated'].every((part) => stderr.includes(part)));
    await stage.play(build(document, { files, args: ['--ignore-errors'] }));
    await stage.expectPixels([[25, 25, red]]);
  });
}));
