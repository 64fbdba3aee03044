import '@testing-library/jest-dom/vitest';
import { render, screen } from '@testing-library/react';
import { renderToStaticMarkup } from 'react-dom/server';
import { IntlProvider } from 'react-intl';
import { describe, expect, it } from 'vitest';
import { buildLocale } from '../../i18n/appLocale';
import { answerBlocks, answerMarkup } from './answerMarkup';
import { markdownBlocks } from './markdownBlocks';
import { AnswerText, type CitationButtonProps } from './AnswerText';
import { Markdown } from '../../shared/markdown/Markdown';

const { locale, messages } = buildLocale('en-US');

function Stub(props: CitationButtonProps) {
  return <span data-testid="citation" data-props={JSON.stringify(props)} />;
}

function renderAnswer(text: unknown) {
  return render(
    <IntlProvider locale={locale} messages={messages}>
      <AnswerText text={text} id="q-1" citationButton={Stub} />
    </IntlProvider>,
  );
}

const citations = () => screen.queryAllByTestId('citation').map((element) => JSON.parse(element.dataset.props!));

describe('AnswerText', () => {
  it('turns each marker into a citation button with its number and position', () => {
    renderAnswer('First [1], then [3] and again [1].');
    expect(citations()).toEqual([
      { messageId: 'q-1', sourceNumber: '1', sourcePosition: '1' },
      { messageId: 'q-1', sourceNumber: '3', sourcePosition: '2' },
      { messageId: 'q-1', sourceNumber: '1', sourcePosition: '3' },
    ]);
  });

  it('leaves what is no marker as text and keeps the digits as written', () => {
    const { container } = renderAnswer('A [ 1], a [1a], a [] and [007].');
    expect(citations()).toEqual([{ messageId: 'q-1', sourceNumber: '007', sourcePosition: '1' }]);
    expect(container).toHaveTextContent('A [ 1], a [1a], a [] and .');
  });

  it.each([
    ['two backslashes become three', 'a\\\\b', 'a\\\\\\b'],
    ['three become four', 'a\\\\\\b', 'a\\\\\\\\b'],
    ['four become six', 'a\\\\\\\\b', 'a\\\\\\\\\\\\b'],
    ['one stays', 'a\\b', 'a\\b'],
    ['code spans stay untouched', 'x `[1] \\\\` y', 'x `[1] \\\\` y'],
    ['code blocks stay untouched', '```\n[2] \\\\\n```\n', '```\n[2] \\\\\n```\n'],
  ])('%s', (_, text, markup) => {
    expect(answerMarkup(text, 'q-1')).toBe(markup);
  });

  it.each([
    ['a line that starts with a marker', 'Intro.\n\n[1] keeps its text, [2] too.', 'Intro.keeps its text, too.'],
    ['a whole answer that starts with one', '[3] Start of the answer.', 'Start of the answer.'],
  ])('%s keeps the text after the marker', (_, text, shown) => {
    const { container } = renderAnswer(text);
    expect(citations().map((citation) => citation.sourceNumber)).toEqual(text.match(/\d+/g));
    expect(container).toHaveTextContent(shown);
  });

  it('shows markers inside code as written', () => {
    const { container } = renderAnswer('See `[1]` and\n\n```\nlist[2]\n```\n');
    expect(citations()).toEqual([]);
    expect(container.querySelector('code')).toHaveTextContent('[1]');
    expect(container.querySelector('pre')).toHaveTextContent('list[2]');
  });

  it.each([
    ['empty text', '', 'I encountered an error, please try talking to me later or check my settings.'],
    ['no text', undefined, 'I encountered an error, please try talking to me later or check my settings.'],
    ['an object', { answer: 'x' }, 'I encountered an error, please try talking to me later.'],
  ])('%s shows its message', (_, text, shown) => {
    renderAnswer(text);
    expect(screen.getByText(shown)).toBeInTheDocument();
  });
});

describe('markdownBlocks', () => {
  it.each([
    ['paragraphs', 'a\n\nb', ['a\n', 'b']],
    ['a fence with blank lines stays whole', '```\nx\n\ny\n```\n\nz', ['```\nx\n\ny\n```\n', 'z']],
    ['an indented continuation stays with its item', '- a\n\n  more\n\nb', ['- a\n\n  more\n', 'b']],
    ['an unclosed fence keeps the rest', 'a\n\n```\nx\n\ny', ['a\n', '```\nx\n\ny']],
  ])('%s', (_, text, blocks) => {
    expect(markdownBlocks(text)).toEqual(blocks);
    expect(blocks.join('\n')).toBe(text);
  });

  // Each prefix, as a growing answer shows it, cut into blocks and rendered as the whole text is.
  it.each([
    ['a loose list', '- a\n\n- b\n\n\n* c'],
    ['a loose ordered list with a nested one', '1. a\n\n   - b\n\n2. c'],
    ['a paragraph after a list', '- a\n\nb [1]\n\nc [2]'],
    ['a reference link and a footnote', '[x][r] and y[^1]\n\n[r]: https://a.test\n[^1]: note'],
    ['raw HTML across blank lines', 'a\n\n<details>\n<summary>s</summary>\n\nbody\n\n</details>\n\n<!--\n\nx\n\n-->'],
    ['front matter', '---\na: 1\n\nb: 2\n---\n\ntext'],
    ['a fence in a list item that the list ends', '- a\n\n  ```\n  x\n\ny [1]\n  ```\n\nz'],
    ['headings, code and markers', '## A [1]\n\nText [2] `[9]`.\n\n```js\nx[3]\n\ny\n```\n\n## B [3]\n\n'],
  ])('%s renders in blocks as it does whole', (_, text) => {
    for (let end = 1; end <= text.length; end += 1) {
      const prefix = text.slice(0, end);
      const blocks = answerBlocks(prefix, 'q-1').map((block) => block.markup);
      expect(renderToStaticMarkup(<Markdown blocks={blocks} />)).toBe(
        renderToStaticMarkup(<Markdown>{answerMarkup(prefix, 'q-1')}</Markdown>),
      );
    }
  });
});
