import {
  Children,
  createElement,
  Fragment,
  isValidElement,
  memo,
  useMemo,
  useState,
  type ComponentProps,
  type ReactElement,
  type ReactNode,
} from 'react';
import MarkdownToJsx, { RuleType, sanitizer as builtInSanitizer, type MarkdownToJSX } from 'markdown-to-jsx';
import cx from 'classnames';
import { safeFrameAddress, safeLinkAddress } from '../utils/addresses';
import { CodeBlock, Link, Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from '../../design-system';
import {
  allowedProps,
  allowedRawAttributes,
  CITATION_ELEMENT,
  isRenderedTag,
  markRefusedTags,
  type MarkedText,
  restoreRefused,
} from './markdownAllowList';
import { isPlatformImage } from './platformImages';

/** Links keep http, https, mailto and tel; every other address (images, sources) http and https. */
export function markdownSanitizer(value: string, tag?: string, attribute?: string): string | null {
  const checked = builtInSanitizer(value, tag, attribute);
  if (checked === null) return null;
  return attribute === undefined || attribute === 'href' ? safeLinkAddress(checked) : safeFrameAddress(checked);
}

function Nothing() {
  return null;
}

/** A link, its whole address in its title and shown under it while it is hovered or focused. */
function MarkdownLink(props: ComponentProps<'a'>) {
  const address = props.href;
  const title = address && props.title ? `${props.title}\n${address}` : (address ?? props.title);
  return <Link {...props} title={title} data-address={address} target="_blank" />;
}

/** An image of the platform's own hosts; any other shows as a link to it, by its alt text or its address. */
function MarkdownImage({ src, alt, title }: ComponentProps<'img'>) {
  if (typeof src === 'string' && isPlatformImage(src)) return <img src={src} alt={alt} title={title} />;
  if (typeof src !== 'string' || !src) return alt ? <>{alt}</> : null;
  return <MarkdownLink href={src}>{alt || src}</MarkdownLink>;
}

function Heading({ children }: { children?: ReactNode }) {
  return <strong className="tvq-flex tvq-align-start tvq-mt-2">{children}</strong>;
}

function InlineCode({ children, className }: { children?: ReactNode; className?: string }) {
  return <CodeBlock className={className}>{children}</CodeBlock>;
}

function Pre({ children, className }: { children?: ReactNode; className?: string }) {
  const only = Children.toArray(children);
  const code =
    only.length === 1 && isValidElement(only[0]) ? (only[0] as ReactElement<{ children?: ReactNode }>) : null;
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

/** The rule that puts the refused pieces of a text back as text and keeps only the allowed attributes of raw tags. */
function refusedAsText(refused: readonly string[]): MarkdownToJSX.Options['renderRule'] {
  const restore = (text: string) => restoreRefused(text, refused);
  return (next, node) => {
    switch (node.type) {
      case RuleType.text:
      case RuleType.codeInline:
      case RuleType.codeBlock:
        node.text = restore(node.text);
        break;
      case RuleType.image:
        if (node.alt !== undefined) node.alt = restore(node.alt);
        if (node.title !== undefined) node.title = restore(node.title);
        break;
      case RuleType.link:
        if (node.title !== undefined) node.title = restore(node.title);
        // A foreign image inside a link is its alt text: the link already goes somewhere.
        node.children = node.children.map((child) =>
          child.type === RuleType.image && !isPlatformImage(child.target)
            ? { type: RuleType.text, text: restore(child.alt || child.target || '') }
            : child,
        );
        break;
      case RuleType.htmlBlock:
      case RuleType.htmlSelfClosing:
        node.attrs = allowedRawAttributes(node.tag, node.attrs, refused);
        break;
    }
    return next();
  };
}

/** Every element the parser makes: one of the allow-list with its allowed properties, or its children alone. */
function allowListElement(
  tag: Parameters<typeof createElement>[0],
  props: Record<string, unknown> | null,
  ...children: ReactNode[]
): ReactNode {
  if (typeof tag !== 'string') return createElement(tag, props, ...children);
  if (!isRenderedTag(tag)) return createElement(Fragment, { key: props?.key as string | undefined }, ...children);
  return createElement(tag, allowedProps(tag, props), ...children);
}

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

const MarkdownPart = memo(function MarkdownPart({
  text,
  options,
  citations,
}: {
  text: string;
  options: MarkdownToJSX.Options;
  citations: boolean;
}) {
  // A streamed text grows at its end: its marking reads on from where the last one could still change.
  const [last] = useState<{ marked?: MarkedText }>({});
  const marked = useMemo(() => (last.marked = markRefusedTags(text, citations, last.marked)), [last, text, citations]);
  const withRule = useMemo(() => ({ ...options, renderRule: refusedAsText(marked.refused) }), [options, marked]);
  return <MarkdownToJsx options={withRule}>{marked.text}</MarkdownToJsx>;
});

/**
 * The application's one markdown view. Raw HTML renders only as the elements that markdown
 * itself produces (and the citation element where the caller renders it), with the attributes
 * they need; any other tag shows as the text it was written as. No text runs script.
 */
export function Markdown({ children, className, options, blocks }: MarkdownProps) {
  const merged = useMemo<MarkdownToJSX.Options>(
    () => ({
      ...options,
      overrides: { img: MarkdownImage, ...options?.overrides, ...OWN_OVERRIDES },
      sanitizer: markdownSanitizer,
      tagfilter: true,
      wrapper: null,
      createElement: allowListElement as MarkdownToJSX.Options['createElement'],
    }),
    [options],
  );
  const citations = options?.overrides?.[CITATION_ELEMENT] !== undefined;
  // A block alone may look inline to the parser; within the whole text it is not.
  const blockOptions = useMemo<MarkdownToJSX.Options>(() => ({ ...merged, forceBlock: true }), [merged]);
  const parts = blocks ?? [children ?? ''];
  return (
    <div className={cx('lmk-markdown', className)}>
      {parts.map((part, index) => (
        <MarkdownPart
          key={index}
          text={part}
          options={parts.length > 1 ? blockOptions : merged}
          citations={citations}
        />
      ))}
    </div>
  );
}
