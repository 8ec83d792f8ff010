// Documents put together from their parts, and built by the real command.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = fileURLToPath(new URL('../..', import.meta.url));
export const command = join(root, 'build/release/lumetra');

const palette = ['red', 'lime', 'blue', 'black'].map((name) => `<solidFillStyle id="${name}" color="${name}"/>`);

/** A 200 by 100 movie that knows the fills red, lime, blue and black. Give `frame` or, for more than one, `layers`. */
export function movie({ attributes = 'SWFVersion="7"', styles = '', objects = '', frame = '', layers }) {
  return `<movie width="200" height="100" frameRate="30" ${attributes}>
    <styles>${palette.join('')}${styles}</styles>
    <objects>${objects}</objects>
    <layers>${layers ?? `<layer><frame>${frame}</frame></layer>`}</layers>
  </movie>`;
}

export const script = (source, attributes = '') => `<actionScript ${attributes}><![CDATA[${source}]]></actionScript>`;

/** Calls `use` with a folder that holds `files` (name to content), and removes the folder again. */
export function inFolder(files, use) {
  const folder = mkdtempSync(join(tmpdir(), 'lumetra-playback-'));
  try {
    for (const [name, content] of Object.entries(files)) {
      mkdirSync(dirname(join(folder, name)), { recursive: true });
      writeFileSync(join(folder, name), content);
    }
    return use(folder);
  } finally {
    rmSync(folder, { recursive: true });
  }
}

export const buildFile = (path, args = [], cwd = undefined) =>
  execFileSync(command, [path, '-o', '-', ...args], { cwd, maxBuffer: Infinity });

/** The movie of a document that stands in a folder with `files`. */
export const build = (document, { files = {}, args = [] } = {}) =>
  inFolder({ ...files, 'movie.xml': document }, (folder) => buildFile('movie.xml', args, folder));
