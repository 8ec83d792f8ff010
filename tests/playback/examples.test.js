import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { buildFile, root } from './documents.js';
import { withStage } from './player.js';

const folder = join(root, 'examples');

// What each example must do once it plays.
const checks = {
  'banner.xml': (stage) => stage.expectPixels([[100, 60, '#ffd700'], [430, 90, '#fffbe0'], [20, 190, '#3d2a63']]),

  'gallery.xml': (stage) => stage.expectPicture((picture) => {
    assert.ok(picture.count('#1b1f5e', [120, 10, 330, 44]) > 500, 'the title');
    assert.ok(picture.count('#3d2a63', [20, 70, 150, 50], 20) > 500, 'the image');
    assert.ok(picture.count('#c83c46', [195, 70, 162, 135], 6) > 2000, 'the roof of the house');
    assert.ok(picture.count('#ffd700', [380, 70, 200, 135], 6) > 500, 'the star of the imported movie');
    assert.equal(picture.at(590, 100), '#f5f5f5');
  }),

  'counter.xml': async (stage) => {
    await stage.expectTraces(['1 of 5']);
    await stage.click(50, 50);
    await stage.expectTraces(['1 of 5', '2 of 5']);
    await stage.expectPixels([[165, 68, '#ff69b4'], [180, 68, '#1b1f5e']]);
  },
};

test('examples', (t) => withStage(async (stage) => {
  for (const name of readdirSync(folder).filter((file) => file.endsWith('.xml'))) {
    await t.test(name, async () => {
      await stage.play(buildFile(join(folder, name), ['--classes', join(folder, 'classes')]));
      await checks[name](stage);
    });
  }
}));
