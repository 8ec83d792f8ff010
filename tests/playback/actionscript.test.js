import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { build, movie, root, script } from './documents.js';
import { withStage } from './player.js';

const programs = join(root, 'tests/actionscript/programs');
const args = ['--classes', join(root, 'tests/actionscript/classes')];
const actions = (source) => `<actions>${script(source)}</actions>`;

test('ActionScript', (t) => withStage(async (stage) => {
  for (const name of readdirSync(programs)) {
    await t.test(name, async () => {
      const source = readFileSync(join(programs, name), 'utf8');
      const answers = [...source.matchAll(/\/\/ expect: (.*)/g)].map((match) => match[1]);
      assert.notEqual(answers.length, 0);
      for (const version of source.match(/\/\/ version: (.*)/)?.[1].split(', ') ?? [7]) {
        await stage.play(build(movie({ attributes: `SWFVersion="${version}"`, frame: actions(source) }), { args }));
        await stage.expectTraces(answers);
      }
    });
  }

  await t.test('an else-if chain that is longer than a jump can reach', async () => {
    const chain = Array.from({ length: 2000 }, (_, i) => `if (x == ${i}) trace(${i}); else `).join('') + 'trace("none");';
    await stage.play(build(movie({ frame: actions([0, 1999, -1].map((x) => `x = ${x}; ${chain}`).join('\n')) })));
    await stage.expectTraces(['0', '1999', 'none']);
  });

  await t.test('a class that is longer than a jump can reach is set up, or skipped if it exists', async () => {
    const members = Array.from({ length: 600 }, (_, i) => `static var v${i} = ++n; static function f${i}() { return v${i}; }`);
    const files = {
      'Long.as': `class Long { static var n = 0, other = _global.Taken = {}; ${members.join('\n')} }`,
      'Taken.as': `class Taken { static var n = 0; ${members.join('\n')} }`,
    };
    await stage.play(build(movie({ frame: actions('trace(Long.f599() + " " + Taken.v599);') }), { files }));
    await stage.expectTraces(['600 undefined']);
  });

  await t.test('the scripts of a sprite and of a button have their classes', async () => {
    await stage.play(build(movie({
      objects: `<rectangle id="face" width="50" height="50" fillStyle="red"/>
        <button id="button" up="face" over="face" down="face" hit="face">
          ${script('trace(new shapes.Square(3).area());', 'event="release"')}
        </button>
        <sprite id="sprite"><layers><layer><frame>${actions('trace(Gauge.scale);')}</frame></layer></layers></sprite>`,
      frame: '<show objectId="sprite"/><show objectId="button"/>',
    }), { args }));
    await stage.expectTraces(['2']);
    await stage.click(25, 25);
    await stage.expectTraces(['2', '9']);
  });

  await t.test('a variable of an earlier frame hides no package', async () => {
    const frames = ['var game = 0, Object = 0;', 'import game.Boss; trace(new Boss().name()); stop();'];
    const layers = `<layer>${frames.map((source) => `<frame>${actions(source)}</frame>`).join('')}</layer>`;
    await stage.play(build(movie({ layers }), { args }));
    await stage.expectTraces(['level of 3']);
  });

  await t.test('a class that two scripts use is set up once', async () => {
    const count = script('new shapes.Blob(); trace(shapes.Shape.made);');
    await stage.play(build(movie({ frame: `<actions>${count}${count}</actions>` }), { args }));
    await stage.expectTraces(['1', '2']);
  });
}));
