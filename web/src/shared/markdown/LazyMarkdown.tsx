import cx from 'classnames';
import { lazyScreen, useScreenSettled } from '../utils/lazyScreen';
import type { MarkdownProps } from './Markdown';
import { isPlainText } from './plainText';

// The parser loads with the first text that needs it, not with the page that shows the text.
const MarkdownView = lazyScreen(() => import('./Markdown').then((m) => m.Markdown));

/**
 * The markdown view for a text a page shows at once (a welcome, a disclaimer): a plain text
 * renders as the markdown view renders it, without its parser; any other waits for the parser.
 */
export function LazyMarkdown({ children = '', className, options }: Omit<MarkdownProps, 'blocks'>) {
  const plain = isPlainText(children);
  const ready = useScreenSettled(MarkdownView, !plain);
  if (plain) return <div className={cx('lmk-markdown', className)}>{children}</div>;
  if (!ready) return null;
  return (
    <MarkdownView className={className} options={options}>
      {children}
    </MarkdownView>
  );
}
