import { memo, useMemo, useRef, type ComponentType, type ReactNode } from 'react';
import { FormattedMessage } from 'react-intl';
import { answerBlocks, type AnswerBlock } from './answerMarkup';
import { CitationMarker } from './CitationMarker';
import { Markdown } from '../../shared/markdown/Markdown';

export interface CitationButtonProps {
  messageId?: string;
  sourceNumber?: string;
  sourcePosition?: string;
}

export interface AnswerTextProps {
  text?: unknown;
  id: string;
  /** What each citation marker becomes. */
  citationButton?: ComponentType<CitationButtonProps>;
}

type MarkupAttributes = Record<string, unknown>;

const text = (value: unknown) => (typeof value === 'string' ? value : undefined);

/** The citation element as the markdown view gives it (attributes as written) for `Button`. */
function citationElement(Button: ComponentType<CitationButtonProps>) {
  // At the start of a line the parser reads the element as an HTML block and hands the rest of
  // the line to it as children: they follow the button.
  return memo(function CitationElement({ children, ...attributes }: MarkupAttributes & { children?: ReactNode }) {
    return (
      <>
        <Button
          messageId={text(attributes['message-id'] ?? attributes.messageId)}
          sourceNumber={text(attributes['source-number'] ?? attributes.sourceNumber)}
          sourcePosition={text(attributes['source-position'] ?? attributes.sourcePosition)}
        />
        {children}
      </>
    );
  });
}

/** An answer's text: its markers as citation buttons, rendered as markdown. */
export function AnswerText({ text: answer, id, citationButton = CitationMarker }: AnswerTextProps) {
  // The blocks of the previous rendering, which the next one reuses where they have not changed.
  const previous = useRef<{ id: string; blocks: AnswerBlock[] } | null>(null);
  const blocks = useMemo(() => {
    if (typeof answer !== 'string') return [];
    const next = answerBlocks(answer, id, previous.current?.id === id ? previous.current.blocks : []);
    previous.current = { id, blocks: next };
    return next.map((block) => block.markup);
  }, [answer, id]);
  // A memo component is an object, which the parser would take for an override's settings.
  const options = useMemo(
    () => ({ overrides: { SourcesCitationButton: { component: citationElement(citationButton) } } }),
    [citationButton],
  );
  if (answer === undefined || answer === null || answer === '') return <FormattedMessage id="messages.emptyReply" />;
  if (typeof answer !== 'string') return <FormattedMessage id="messages.invalidReply" />;
  return <Markdown options={options} blocks={blocks} />;
}
