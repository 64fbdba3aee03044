import '@testing-library/jest-dom/vitest';
import { render, screen } from '@testing-library/react';
import { IntlProvider } from 'react-intl';
import { describe, expect, it } from 'vitest';
import { buildLocale } from '../../i18n/appLocale';
import { answerMarkup } from './answerMarkup';
import { markdownBlocks } from './markdownBlocks';
import { AnswerText, type CitationButtonProps } from './AnswerText';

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
});
