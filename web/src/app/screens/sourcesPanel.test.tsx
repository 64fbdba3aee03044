import '@testing-library/jest-dom/vitest';
import { render } from '@testing-library/react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { describe, expect, it } from 'vitest';
import { CommandType } from '../../shared/records/commandType';
import { testStore } from '../test-utils/testServices';
import { CommandsPanel } from './CommandsPanel';
import { setCurrentCommand } from '../../commands/commandsSlice';
import { buildLocale } from '../../i18n/appLocale';
import { SourceLink } from '../../sources/SourceLink';

const { locale, messages } = buildLocale('en-US');

function renderPanel(texts: Record<string, string>, type: CommandType = CommandType.GET_SOURCES) {
  const store = testStore();
  store.dispatch(setCurrentCommand({ type, texts }));
  return render(
    <Provider store={store}>
      <IntlProvider locale={locale} messages={messages}>
        <CommandsPanel />
      </IntlProvider>
    </Provider>,
  );
}

describe('CommandsPanel with a source', () => {
  it.each([
    ['https://a.test/doc.pdf', 'https://a.test/doc.pdf', 'https://a.test/doc.pdf'],
    ['mailto:aide@tovra.test', 'mailto:aide@tovra.test', null],
    ['javascript:alert(1)', null, null],
    ['data:text/html,<script>alert(1)</script>', null, null],
    ['/relative', null, null],
  ])('%s: title link %s, frame %s', (address, href, src) => {
    const { container } = renderPanel({ panel_title: 'Doc', source_url: address, source_title: 'Cadre' });
    const link = container.querySelector('.lmk-commands__panel-header a');
    expect(link?.getAttribute('href') ?? null).toBe(href);
    if (link) expect(link).toHaveAttribute('rel', 'noreferrer');
    expect(container.querySelector('.lmk-commands__panel-header')).toHaveTextContent('Doc');
    const frame = container.querySelector('.lmk-sources__panel-body iframe');
    expect(frame?.getAttribute('src') ?? null).toBe(src);
    if (frame) expect(frame).toHaveAttribute('title', 'Cadre');
    // Scripts, its own origin, forms and new windows, but no top navigation.
    if (frame)
      expect(frame.getAttribute('sandbox')?.split(' ').sort()).toEqual([
        'allow-forms',
        'allow-popups',
        'allow-popups-to-escape-sandbox',
        'allow-same-origin',
        'allow-scripts',
      ]);
  });

  it('a title without address is text; another type has no sources body', () => {
    const { container } = renderPanel({ panel_title: 'Seul' }, CommandType.GET_RECORDS);
    expect(container.querySelector('.lmk-commands__panel-header a')).toBeNull();
    expect(container.querySelector('.lmk-commands__panel-header')).toHaveTextContent('Seul');
    expect(container.querySelector('.lmk-sources__panel-body')).toBeNull();
  });
});

describe('SourceLink', () => {
  it.each([
    ['link', 'javascript:alert(1)'],
    ['link', undefined],
    ['text', 'https://a.test/'],
  ] as const)('%s with %s is plain text', (displayMode, url) => {
    const { container } = render(
      <IntlProvider locale={locale} messages={messages}>
        <SourceLink displayMode={displayMode} title="Nom" url={url} />
      </IntlProvider>,
    );
    expect(container.querySelector('a, button')).toBeNull();
    expect(container).toHaveTextContent('Nom');
  });
});
