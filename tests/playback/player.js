// Plays movies in Ruffle in headless Chromium. A check waits for what it expects, so no test depends on timing.
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { basename } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const patience = 30_000;

async function serveRuffle(request, response) {
  const name = basename(request.url);
  if (name === '') {
    response.setHeader('content-type', 'text/html');
    return response.end('<body style="margin:0"><script src="ruffle.js"></script>');
  }
  response.setHeader('content-type', name.endsWith('.wasm') ? 'application/wasm' : 'text/javascript');
  response.end(await readFile(new URL(`node_modules/@ruffle-rs/ruffle/${name}`, import.meta.url)).catch(() => ''));
}

// Runs in the page, and resolves to the movie's size.
async function startMovie(base64) {
  document.querySelector('ruffle-player')?.remove();
  const traced = (window.traced = []);
  const element = window.RufflePlayer.newest().createPlayer();
  element.style.display = 'block';
  document.body.append(element);
  const loaded = new Promise((done) => element.addEventListener('loadedmetadata', done));
  const player = element.ruffle();
  await player.load({
    data: Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)),
    autoplay: 'off', unmuteOverlay: 'hidden', splashScreen: false, letterbox: 'off', logLevel: 'warn', openUrlMode: 'deny',
    preferredRenderer: 'wgpu-webgl', // The canvas renderer darkens half-transparent bitmaps.
  });
  player.traceObserver = (line) => traced.push(line);
  player.resume();
  await Promise.race([loaded, new Promise((_, fail) => setTimeout(fail, 30_000, new Error('the movie did not load')))]);
  const { width, height } = player.metadata;
  Object.assign(element.style, { width: `${width}px`, height: `${height}px` });
  element.shadowRoot.querySelector('#hardware-acceleration-modal')?.remove();
  return { width: Math.ceil(width), height: Math.ceil(height) };
}

async function eventually(check) {
  for (const deadline = Date.now() + patience; ; await sleep(30)) {
    try {
      return await check();
    } catch (failure) {
      if (Date.now() > deadline) throw failure;
    }
  }
}

const channels = (color) => [1, 3, 5].map((at) => parseInt(color.slice(at, at + 2), 16));

class Picture {
  constructor(png) {
    Object.assign(this, PNG.sync.read(png));
  }

  at(x, y) {
    const start = 4 * (y * this.width + x);
    return `#${this.data.toString('hex', start, start + 3)}`;
  }

  isNear(x, y, color, tolerance = 6) {
    const seen = channels(this.at(x, y));
    return channels(color).every((value, i) => Math.abs(value - seen[i]) <= tolerance);
  }

  /** How many pixels of the box have about that colour. */
  count(color, [left, top, width, height], tolerance = 60) {
    let found = 0;
    for (let y = top; y < top + height; y++)
      for (let x = left; x < left + width; x++) found += this.isNear(x, y, color, tolerance);
    return found;
  }
}

class Stage {
  warnings = [];

  constructor(page) {
    this.page = page;
    page.on('console', (message) => {
      const found = message.text().match(/^%c(?:WARN|ERROR)%c \S+%c (.*?)( color: .*)?$/s);
      if (found) this.warnings.push(found[1]);
    });
  }

  async play(swf) {
    this.warnings = [];
    await this.page.setViewportSize(await this.page.evaluate(startMovie, swf.toString('base64')));
  }

  /** Waits until `check` accepts the picture on the stage. */
  async expectPicture(check) {
    await eventually(async () => check(new Picture(await this.page.screenshot())));
    assert.deepEqual(this.warnings, []);
  }

  /** `pixels` is a list of [x, y, '#rrggbb']. */
  expectPixels(pixels, tolerance = undefined) {
    return this.expectPicture((picture) => {
      for (const [x, y, color] of pixels)
        assert.ok(picture.isNear(x, y, color, tolerance), `(${x}, ${y}) is ${picture.at(x, y)}, not ${color}`);
    });
  }

  async expectTraces(lines) {
    await eventually(async () => assert.deepEqual(await this.page.evaluate(() => window.traced), lines));
    assert.deepEqual(this.warnings, []);
  }

  async click(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.click(x, y, { delay: 50 });
  }
}

/** Calls `use` with a stage, which plays one movie after another. */
export async function withStage(use) {
  const server = createServer(serveRuffle);
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: process.env.CHROMIUM ?? execSync('command -v chromium').toString().trim(),
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking'],
    });
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await use(new Stage(page));
  } finally {
    await browser?.close();
    server.close();
  }
}
