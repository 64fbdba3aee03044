import { Children, isValidElement, memo, useMemo, type ComponentProps, type ReactElement, type ReactNode } from 'react';
import MarkdownToJsx, { sanitizer as builtInSanitizer, type MarkdownToJSX } from 'markdown-to-jsx';
import cx from 'classnames';
import { safeFrameAddress, safeLinkAddress } from '../../app/utils/addresses';
import {
  CodeBlock,
  Link,
  Table,
  TableBody,
  TableCell,
  TableHead,
  TableHeader,
  TableRow,
} from '../../design-system';

/** Links keep http, https, mailto and tel; every other address (images, sources) http and https. */
export function markdownSanitizer(value: string, tag?: string, attribute?: string): string | null {
  const checked = builtInSanitizer(value, tag, attribute);
  if (checked === null) return null;
  return attribute === undefined || attribute === 'href' ? safeLinkAddress(checked) : safeFrameAddress(checked);
}

function Nothing() {
  return null;
}

function MarkdownLink(props: ComponentProps<'a'>) {
  return <Link {...props} target="_blank" />;
}

function Heading({ children }: { children?: ReactNode }) {
  return <strong className="tvq-flex tvq-align-start tvq-mt-2">{children}</strong>;
}

function InlineCode({ children, className }: { children?: ReactNode; className?: string }) {
  return <CodeBlock className={className}>{children}</CodeBlock>;
}

function Pre({ children, className }: { children?: ReactNode; className?: string }) {
  const only = Children.toArray(children);
  const code = only.length === 1 && isValidElement(only[0]) ? (only[0] as ReactElement<{ children?: ReactNode }>) : null;
  if (code && (code.type === InlineCode || code.type === 'code')) {
    return (
      <CodeBlock multiline className={cx('lmk-markdown__code-block', className)}>
        {code.props.children}
      </CodeBlock>
    );
  }
  return <pre className={cx('lmk-markdown__code-block', className)}>{children}</pre>;
}

function Cell(props: ComponentProps<typeof TableCell>) {
  return <TableCell {...props} className={cx(props.className, 'lmk-table__cell')} />;
}

const OWN_OVERRIDES: MarkdownToJSX.Overrides = {
  a: MarkdownLink,
  h1: Heading,
  h2: Heading,
  h3: Heading,
  h4: Heading,
  h5: Heading,
  h6: Heading,
  iframe: Nothing,
  script: Nothing,
  object: Nothing,
  embed: Nothing,
  code: InlineCode,
  pre: Pre,
  table: Table,
  thead: TableHead,
  tbody: TableBody,
  tr: TableRow,
  th: TableHeader,
  td: Cell,
};

export interface MarkdownProps {
  children?: string;
  className?: string;
  options?: MarkdownToJSX.Options;
  /**
   * The text already cut into its top-level blocks (`markdownBlocks`), in place of `children`:
   * each renders on its own, so text that grows at its end parses only its last blocks again.
   */
  blocks?: readonly string[];
}

const MarkdownPart = memo(function MarkdownPart({ text, options }: { text: string; options: MarkdownToJSX.Options }) {
  return <MarkdownToJsx options={options}>{text}</MarkdownToJsx>;
});

/** The application's one markdown view; raw HTML stays sanitised and never runs script. */
export function Markdown({ children, className, options, blocks }: MarkdownProps) {
  const merged = useMemo<MarkdownToJSX.Options>(
    () => ({
      ...options,
      overrides: { ...options?.overrides, ...OWN_OVERRIDES },
      sanitizer: markdownSanitizer,
      tagfilter: true,
      wrapper: null,
    }),
    [options],
  );
  // A block alone may look inline to the parser; within the whole text it is not.
  const blockOptions = useMemo<MarkdownToJSX.Options>(() => ({ ...merged, forceBlock: true }), [merged]);
  const parts = blocks ?? [children ?? ''];
  return (
    <div className={cx('lmk-markdown', className)}>
      {parts.map((part, index) => (
        <MarkdownPart key={index} text={part} options={parts.length > 1 ? blockOptions : merged} />
      ))}
    </div>
  );
}
