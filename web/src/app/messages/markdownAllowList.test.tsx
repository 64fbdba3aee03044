import '@testing-library/jest-dom/vitest';
import { render, screen, waitFor } from '@testing-library/react';
import { IntlProvider } from 'react-intl';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { appConfig } from '../../config';
import { addMessage } from '../../chat/historySlice';
import GenericGetRecords from '../../commands/connectors/GenericGetRecords';
import { toInstalledConnector } from '../../commands/installedConnector';
import { DocumentReader } from '../../documents/DocumentReader';
import { buildLocale } from '../../i18n/appLocale';
import { SingleAppMainPage } from '../screens/chatPages';
import { renderScreen, screenStore } from '../screens/test-utils/testScreen';
import { allowListFaults, HOSTILE_TEXTS } from './test-utils/hostileMarkdown';
import { markRefusedTags, restoreRefused } from '../../shared/markdown/markdownAllowList';

const { locale, messages } = buildLocale('en-US');
const FILES = appConfig.lumentrixFilesHost!;

afterEach(() => vi.unstubAllGlobals());

/** The answer, the welcome message and the disclaimer of a chat page, each holding `text`. */
async function chatSurfaces(text: string) {
  const store = screenStore({
    assistants: [
      { slug: 'support', title: 'Support', llm_app_id: 'app-1', welcome_message: text, disclaimer: text } as never,
    ],
  });
  store.dispatch(addMessage({ id: 'a-1', type: 'bot', text, conversationId: 'srv-1' }));
  const { container, unmount } = renderScreen(<SingleAppMainPage />, { store, path: '/acme/app/support' });
  const avatar = await waitFor(
    () => container.querySelector('.tvq-chat-message__avatar') ?? Promise.reject(new Error('no answer yet')),
  );
  const answer = avatar.closest('.tvq-chat-message__content');
  const welcome = [...container.querySelectorAll('.tvq-chat-message__content')].find(
    (content) => !content.querySelector('.tvq-chat-message__avatar'),
  );
  return {
    views: {
      answer: answer!.querySelector('.lmk-markdown')!,
      'welcome message': welcome!.querySelector('.lmk-markdown')!,
      disclaimer: container.querySelector('#disclaimer .lmk-markdown')!,
    },
    unmount,
  };
}

function readerSurface(text: string) {
  const { container, unmount } = render(
    <IntlProvider locale={locale} messages={messages}>
      <DocumentReader
        document={{ id: 'd-1', name: 'doc', data: text, processing: false }}
        loading={false}
        onBack={() => {}}
        onClose={() => {}}
      />
    </IntlProvider>,
  );
  return { view: container.querySelector('.lmk-markdown')!, unmount };
}

async function recordSurface(text: string) {
  vi.stubGlobal(
    'fetch',
    async () => new Response(JSON.stringify([{ externalId: 'INC-1', description: text }]), { status: 200 }),
  );
  const connector = toInstalledConnector({
    id: 'ic-1',
    organizationId: 'o-1',
    isActivated: true,
    features: { configs: [{ type: 'GET_RECORDS' }] },
  })!;
  const { container, unmount } = render(
    <GenericGetRecords apiHost="https://si.test" apiToken="t" connector={connector} />,
  );
  await screen.findByText('INC-1');
  return { view: container.querySelector('.ggl-card__description .lmk-markdown')!, unmount };
}

describe('the markdown view of every surface', () => {
  it.each(HOSTILE_TEXTS.map((row) => [row.name, row] as const))(
    '%s: only the allow-list renders, refused tags stay text',
    async (_, row) => {
      const chat = await chatSurfaces(row.text);
      const reader = readerSurface(row.text);
      const record = await recordSurface(row.text);
      const views = { ...chat.views, 'document reader': reader.view, 'record description': record.view };
      for (const [surface, view] of Object.entries(views)) {
        expect(view, surface).not.toBeNull();
        expect({ surface, faults: allowListFaults(view) }).toEqual({ surface, faults: [] });
        for (const shown of row.shows) expect(view.textContent, surface).toContain(shown);
      }
      expect(document.querySelectorAll('meta, base, link').length, 'nothing reaches the document head').toBe(0);
      chat.unmount();
      reader.unmount();
      record.unmount();
    },
  );

  it('keeps the allowed markup of a text and its addresses where they may go', async () => {
    const text = `<strong>gras</strong><br><a href="https://ok.test/" title="t">lien</a> <img src="${FILES}/chat-images/i.png" alt="image"> \`<div>\` \n\n| a |\n|:-:|\n| <em>b</em> |`;
    const chat = await chatSurfaces(text);
    const { answer, disclaimer } = chat.views;
    expect(answer.querySelector('strong')).toHaveTextContent('gras');
    expect(answer.querySelector('br')).not.toBeNull();
    expect(answer.querySelector('a')).toHaveAttribute('href', 'https://ok.test/');
    expect(answer.querySelector('a')).toHaveAttribute('target', '_blank');
    expect(answer.querySelector('img')).toHaveAttribute('src', `${FILES}/chat-images/i.png`);
    expect(answer.querySelector('code')).toHaveTextContent('<div>');
    expect(answer.querySelector('td em')).toHaveTextContent('b');
    expect(answer.querySelector('td')).toHaveStyle({ textAlign: 'center' });
    expect(disclaimer.querySelector('img'), 'the disclaimer shows no image').toBeNull();
    chat.unmount();
  });
});

describe('images and links of platform text', () => {
  const foreign = (name: string) => `https://evil.test/${name}.png?conversation=secret`;
  const text = [
    `![a markdown image](${foreign('a')}) <img src="${foreign('b')}" alt="a raw image">`,
    `![a reference image][r]`,
    `| cell |\n|---|\n| ![an image in a table](${foreign('d')}) |`,
    `[![an image in a link](${foreign('e')})](https://ok.test/e)`,
    `with a note[^1] and ![](${foreign('g')})`,
    `[^1]: ![an image in a footnote](${foreign('f')})`,
    `![the platform's own](${FILES}/chat-images/own.png)`,
    `[r]: ${foreign('c')}`,
  ].join('\n\n');

  it("shows a foreign image as a link to it and loads only the platform's own, in every surface that shows images", async () => {
    const chat = await chatSurfaces(text);
    const reader = readerSurface(text);
    const views = {
      answer: chat.views.answer,
      'welcome message': chat.views['welcome message'],
      'document reader': reader.view,
    };
    for (const [surface, view] of Object.entries(views)) {
      const sources = [...view.querySelectorAll('img')].map((image) => image.getAttribute('src'));
      expect({ surface, sources }).toEqual({ surface, sources: [`${FILES}/chat-images/own.png`] });
      const links = [...view.querySelectorAll('a')].map((link) => [link.textContent, link.getAttribute('href')]);
      for (const [alt, name] of [
        ['a markdown image', 'a'],
        ['a raw image', 'b'],
        ['a reference image', 'c'],
        ['an image in a table', 'd'],
        ['an image in a footnote', 'f'],
        [foreign('g'), 'g'],
      ])
        expect(links, `${surface}: ${alt}`).toContainEqual([alt, foreign(name)]);
      // An image inside a link is its alt text: the link already goes somewhere.
      expect(links, surface).toContainEqual(['an image in a link', 'https://ok.test/e']);
    }
    expect(chat.views.disclaimer.querySelectorAll('img, a[href*="evil.test"]')).toHaveLength(0);
    chat.unmount();
    reader.unmount();
  });

  it("puts a link's whole address in its title and its shown address, whatever its text says", async () => {
    const chat = await chatSurfaces(
      '[https://bank.example/login](https://evil.test/login?x=1) [titled](https://ok.test/ "the guide")',
    );
    const [disguised, titled] = chat.views.answer.querySelectorAll('a');
    expect(disguised).toHaveAttribute('title', 'https://evil.test/login?x=1');
    expect(disguised).toHaveAttribute('data-address', 'https://evil.test/login?x=1');
    expect(titled).toHaveAttribute('title', 'the guide\nhttps://ok.test/');
    expect(titled).toHaveAccessibleName('titled');
    chat.unmount();
  });
});

describe('markRefusedTags', () => {
  it.each([
    ['a refused tag and its closing tag', '<div>x</div>', false, ['<div>', '</div>']],
    ['an allowed tag', '<strong>x</strong>', false, []],
    ['an allowed name cut short', '<a1>x', false, ['<a1>']],
    ['an allowed name before an odd character', '<a:b>x', false, ['<']],
    ['a tag with a quoted ">"', '<div title="a>b">x', false, ['<div title="a>b">']],
    ['a tag that does not end', 'List<String', false, ['<']],
    ['a declaration', '<!DOCTYPE html> x', false, ['<!DOCTYPE html>']],
    ['an autolink', '<https://a.test/x>', false, []],
    ['a mail autolink', '<aide@tovra.test>', false, []],
    ['a comment', '<!-- c -->', false, []],
    ['the citation element where it renders', '<SourcesCitationButton source-position="1"/>', true, []],
    [
      'the citation element elsewhere',
      '<SourcesCitationButton source-position="1"/>',
      false,
      ['<SourcesCitationButton source-position="1"/>'],
    ],
  ])('%s', (_, text, citations, refused) => {
    const marked = markRefusedTags(text, citations);
    expect(restoreRefused(marked.text, marked.refused)).toBe(text);
    expect(marked.refused).toEqual(refused);
  });
});

/** The marking as one regular expression over a window at every `<`: slow on many `<`, but plain to read. */
function markedByPattern(text: string, citations: boolean) {
  const tagPattern = /^\/?[A-Za-z][A-Za-z0-9-]*(?:\s+[^\s"'>/=]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s"'=<>`]+))?)*\s*\/?>/;
  const autolink =
    /^<(?:[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\s<>]*|[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)>/;
  // The allowed tags that these texts use.
  const allowed = new Set(['a', 'strong', 'table', 'td']);
  const opening = /<(?:(\/?)([A-Za-z][A-Za-z0-9-]*)|[!?])/g;
  const refused: string[] = [];
  let copied = 0;
  for (let found = opening.exec(text); found !== null; found = opening.exec(text)) {
    const at = found.index;
    const tag = found[2];
    if (tag !== undefined) {
      const next = text[at + found[0].length];
      const whole = next === undefined || /[\s/>]/.test(next);
      if (whole && (allowed.has(tag.toLowerCase()) || (citations && tag.toLowerCase() === 'sourcescitationbutton')))
        continue;
      if (autolink.test(text.slice(at, at + 2100))) continue;
    } else if (text.startsWith('<!--', at)) continue;
    const window = text.slice(at + 1, at + 4097);
    const end = window.indexOf('>');
    const length = tag !== undefined ? 1 + (tagPattern.exec(window)?.[0].length ?? 0) : end < 0 ? 1 : end + 2;
    refused.push(text.slice(at, at + length));
    copied = at + length;
    opening.lastIndex = copied;
  }
  return refused;
}

const PATHOLOGICAL: [string, string][] = [
  ['many "<" without ">"', 'if a <b then '.repeat(2000)],
  ['unclosed tags in a row', '<div <span <x '.repeat(700)],
  ['nested unclosed tags', '<div><span><b <i title="x">'.repeat(400)],
  ['an unclosed quote', `<div title="${'a <b c '.repeat(900)}`],
  ['quotes that never end a tag', `<x a="1"b ${"<y c='2'd ".repeat(600)}`],
  ['a long attribute, closed', `<div title="${'x'.repeat(5000)}">after <b>`],
  ['a long attribute, just fits', `<div title="${'x'.repeat(4081)}">after`],
  ['declarations without an end', '<!x <?y '.repeat(1500)],
  ['autolinks and near-autolinks', '<https://a.test/x> <mailto:b <c@d.test> <e:f '.repeat(300)],
  ['allowed tags among refused ones', '<strong>x</strong> <u>y</u> <a href="z">w</a> <table<td> '.repeat(400)],
];

describe('markRefusedTags on pathological text', () => {
  it.each(PATHOLOGICAL)('%s: the same pieces as the pattern, and the same text back', (_, text) => {
    const marked = markRefusedTags(text, false);
    expect(marked.refused).toEqual(markedByPattern(text, false));
    expect(restoreRefused(marked.text, marked.refused)).toBe(text);
  });

  it.each(PATHOLOGICAL)('%s: read on as it streams in, the same as read at once', (_, text) => {
    const whole = markRefusedTags(text, false);
    let streamed = markRefusedTags('', false);
    for (let end = 1; end <= text.length; end += 37 + (end % 11))
      streamed = markRefusedTags(text.slice(0, end), false, streamed);
    streamed = markRefusedTags(text, false, streamed);
    expect(streamed.text).toBe(whole.text);
    expect(streamed.refused).toEqual(whole.refused);
  });

  it('reads on only from the first "<" more text could change', () => {
    const text = '<div>settled</div> then <span title="still op';
    const marked = markRefusedTags(text, false);
    expect(marked.resume.at).toBe(text.indexOf('<span'));
    expect(markRefusedTags(`${text}en">x`, false, marked).refused).toEqual([
      '<div>',
      '</div>',
      '<span title="still open">',
    ]);
    // A text that does not continue the earlier one is read anew.
    expect(markRefusedTags('<p>other</p><q>', false, marked).refused).toEqual(['<q>']);
  });

  it('marks 600 KB of unclosed "<" exactly', () => {
    const text = 'if a <b then '.repeat(46_000);
    const marked = markRefusedTags(text, false);
    expect(marked.refused).toHaveLength(46_000);
    expect(new Set(marked.refused)).toEqual(new Set(['<']));
    expect(marked.text.length).toBe(text.length + 46_000);
    expect(restoreRefused(marked.text, marked.refused)).toBe(text);
  });
});
