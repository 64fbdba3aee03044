import '@testing-library/jest-dom/vitest';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeApi, signedInStore } from '../app/test-utils/testServices';
import { toCommand, type Command } from '../shared/records/assistantRecord';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { buildLocale } from '../i18n/appLocale';
import { CommandsPanel } from '../app/screens/CommandsPanel';
import { getInstalledConnectors } from './commandsOperations';
import { installedConnectorSelectors, setCurrentCommand } from './commandsSlice';
import GenericCreateRecord from './connectors/GenericCreateRecord';
import GenericGetRecords from './connectors/GenericGetRecords';
import { recordsResultOf } from './connectors/recordsAnswer';
import { filterActivatedCommands } from './filterActivatedCommands';
import { toInstalledConnector, type InstalledConnector } from './installedConnector';

afterEach(() => vi.unstubAllGlobals());

interface SentCall {
  url: string;
  headers: Record<string, string>;
  body: unknown;
}

/** Answers every connector call with `status` and `text` (or fails it), noting what was sent. */
function stubCalls(status: number | 'fail', text = '') {
  const sent: SentCall[] = [];
  vi.stubGlobal('fetch', async (url: string, init: RequestInit) => {
    sent.push({ url, headers: init.headers as Record<string, string>, body: JSON.parse(String(init.body)) });
    if (status === 'fail') throw new TypeError('Failed to fetch');
    return new Response(status === 204 ? null : text, { status });
  });
  return sent;
}

const connector = (fields: unknown, extra: object = {}): InstalledConnector =>
  toInstalledConnector({
    id: 'ic-1',
    organizationId: 'o-1',
    isActivated: true,
    features: { configs: [{ type: 'GET_RECORDS' }, { type: 'CREATE_RECORD', fields }] },
    ...extra,
  })!;

const REQUIRED_TITLE = { title: { enabled: true, required: true }, description: { enabled: true, required: false } };
const user = { apiHost: 'https://si.test', apiToken: 'tok', userEmail: 'a@b.test', userLogin: 'alogin' };

describe('filterActivatedCommands', () => {
  const installed = [
    { id: 'on', isActivated: true },
    { id: 'off', isActivated: false },
  ];
  it.each([
    ['no connector', {}, true],
    ['an active one', { installedConnectorId: 'on' }, true],
    ['an inactive one', { installedConnectorId: 'off' }, false],
    ['an unknown id', { installedConnectorId: 'gone' }, false],
  ])('a command with %s is kept: %s', (_name, fields, kept) => {
    expect(filterActivatedCommands([{ type: 'GET_RECORDS', ...fields } as Command], installed)).toHaveLength(
      kept ? 1 : 0,
    );
  });

  it('keeps the order of the list', () => {
    const list: Command[] = [
      { type: 'GET_RECORDS', installedConnectorId: 'on' },
      { type: 'CREATE_RECORD', installedConnectorId: 'off' },
      { type: 'FEEDBACK' },
      { type: 'CREATE_RECORD', installedConnectorId: 'on' },
    ];
    expect(filterActivatedCommands(list, installed)).toEqual([list[0], list[2], list[3]]);
    expect(filterActivatedCommands(undefined, installed)).toEqual([]);
  });
});

it('a command keeps only the texts that are text, so a panel never renders an object', () => {
  expect(
    toCommand({ type: 'GET_RECORDS', texts: { panel_title: { html: '<b>' }, button_label: 'Mes tickets', n: 3 } })
      .texts,
  ).toEqual({ button_label: 'Mes tickets' });
  expect(toCommand({ type: 'GET_RECORDS', texts: 'x' })).not.toHaveProperty('texts');
  expect(toCommand({ type: 'GET_RECORDS' })).not.toHaveProperty('texts');
});

it.each([
  ['defaultValues', { defaultValues: { title: 'T' } }],
  ['default_values', { default_values: { title: 'T' } }],
])('a command takes its form values from %s', (_name, fields) => {
  expect(toCommand({ type: 'CREATE_RECORD', ...fields }).defaultValues).toEqual({ title: 'T' });
});

describe('commands/getInstalledConnectors', () => {
  it('replaces the list with the answer; odd records lose their odd fields; a failure keeps it', async () => {
    const answers: unknown[] = [
      [
        { id: 'a', organizationId: 'o-1', isActivated: true },
        { id: 'b', isActivated: 'yes', features: { configs: 'none' } },
        { name: 'no id' },
        7,
      ],
      { items: [] },
      { status: 500, data: { message: 'down' } },
    ];
    let next = 0;
    const store = signedInStore({
      connectApi: () =>
        fakeApi({
          '/v1/installed-connectors/basic?type=ITSM': () => {
            const answer = answers[next++];
            return typeof answer === 'object' && answer !== null && 'status' in answer
              ? (answer as { status: number; data: unknown })
              : { data: answer };
          },
        }),
    });
    await store.dispatch(getInstalledConnectors({ organizationId: 'o-1' }));
    const listed = installedConnectorSelectors.selectAll(store.getState());
    expect(listed).toEqual([
      { id: 'a', organizationId: 'o-1', isActivated: true, features: { configs: [] } },
      { id: 'b', isActivated: false, features: { configs: [] } },
    ]);
    for (const _failure of ['not a list', '500']) {
      const action = await store.dispatch(getInstalledConnectors({ organizationId: 'o-1' }));
      expect(action.type).toBe('commands/getInstalledConnectors/rejected');
      expect(installedConnectorSelectors.selectAll(store.getState())).toEqual(listed);
    }
  });
});

describe('GenericCreateRecord', () => {
  it.each([
    ['title required, description optional', REQUIRED_TITLE, ['Title (mandatory)', 'Description']],
    [
      'both optional',
      { title: { enabled: true, required: false }, description: { enabled: true, required: false } },
      ['Title', 'Description'],
    ],
    [
      'description disabled',
      { title: { enabled: true, required: false }, description: { enabled: false, required: true } },
      ['Title'],
    ],
    ['no fields', {}, []],
  ])('%s: labels %j', (_name, fields, labels) => {
    stubCalls(200, '{}');
    const { container } = render(<GenericCreateRecord {...user} connector={connector(fields)} />);
    expect([...container.querySelectorAll('label')].map((label) => label.textContent)).toEqual(labels);
  });

  it('without a CREATE_RECORD setting shows no field', () => {
    const { container } = render(
      <GenericCreateRecord {...user} connector={toInstalledConnector({ id: 'ic-1', isActivated: true })!} />,
    );
    expect(container.querySelectorAll('input, textarea')).toHaveLength(0);
  });

  it('an empty required title shows the errors and sends nothing; a title sends the values with the requester', async () => {
    const sent = stubCalls(200, '{"externalId":"42"}');
    render(<GenericCreateRecord {...user} connector={connector(REQUIRED_TITLE)} />);
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('This field is required')).toBeInTheDocument();
    expect(screen.getByText('Invalid form')).toBeInTheDocument();
    expect(screen.getByText('Please complete the indicated fields as requested.')).toBeInTheDocument();
    expect(sent).toHaveLength(0);

    fireEvent.change(screen.getByLabelText('Title (mandatory)'), { target: { value: 'Écran noir' } });
    expect(screen.getByText('This field is required')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('Record created with number 42.')).toBeInTheDocument();
    expect(sent).toEqual([
      {
        url: 'https://si.test/v1/call',
        headers: {
          'x-tovra-installed-connector-id': 'ic-1',
          'x-tovra-organization-id': 'o-1',
          Authorization: 'Bearer tok',
          Accept: 'application/json',
          'Content-Type': 'application/json',
        },
        body: {
          action: 'CREATE_RECORD',
          request: { title: 'Écran noir', description: '', userEmail: 'a@b.test', userLogin: 'alogin' },
        },
      },
    ]);
  });

  it('a required field that is not shown does not hold the form back', async () => {
    const sent = stubCalls(200, '{}');
    const fields = { title: { enabled: true, required: false }, description: { enabled: false, required: true } };
    render(<GenericCreateRecord {...user} connector={connector(fields)} />);
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('Record created.')).toBeInTheDocument();
    expect(sent).toHaveLength(1);
  });

  it.each([
    [200, '{"externalId":"42"}', 'Record created with number 42.'],
    [200, '{"externalId":7}', 'Record created with number 7.'],
    [200, '{"externalId":null}', 'Record created.'],
    [200, '{"externalId":""}', 'Record created.'],
    [200, '', 'Record created.'],
    [200, 'not json', 'Record created.'],
    [200, '[1,2]', 'Record created.'],
    [201, '{"externalId":"9"}', 'Record created with number 9.'],
    [204, '', 'Record created.'],
  ])('status %s with %j: %s', async (status, text, shown) => {
    stubCalls(status, text);
    render(<GenericCreateRecord {...user} connector={connector(REQUIRED_TITLE)} defaultValues={{ title: 'T' }} />);
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(await screen.findByText(shown)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'OK' })).toBeNull();
  });

  it.each([[500], [401], [302], ['fail' as const]])('%s: an error, the values kept for another try', async (status) => {
    const sent = stubCalls(status, '{"message":"no"}');
    render(
      <GenericCreateRecord
        {...user}
        connector={connector(REQUIRED_TITLE)}
        defaultValues={{ description: 'Ma question' }}
      />,
    );
    fireEvent.change(screen.getByLabelText('Title (mandatory)'), { target: { value: 'Panne' } });
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('An error occurred.')).toBeInTheDocument();
    expect(screen.getByLabelText('Title (mandatory)')).toHaveValue('Panne');
    expect(screen.getByLabelText('Description')).toHaveValue('Ma question');
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    await waitFor(() => expect(sent).toHaveLength(2));
    expect(sent[1].body).toEqual({
      action: 'CREATE_RECORD',
      request: { title: 'Panne', description: 'Ma question', userEmail: 'a@b.test', userLogin: 'alogin' },
    });
  });

  it('sends once until the answer: Enter while submitting sends nothing more, and the fields are read-only meanwhile', async () => {
    const sent: unknown[] = [];
    let answer: (response: Response) => void = () => {};
    vi.stubGlobal('fetch', (_url: string, init: RequestInit) => {
      sent.push(JSON.parse(String(init.body)));
      return new Promise<Response>((resolve) => (answer = resolve));
    });
    render(<GenericCreateRecord {...user} connector={connector(REQUIRED_TITLE)} defaultValues={{ title: 'Panne' }} />);
    const title = screen.getByLabelText('Title (mandatory)');
    const form = title.closest('form')!;
    for (let press = 0; press < 4; press += 1) fireEvent.submit(form);
    expect(await screen.findByText('Submitting in progress')).toBeInTheDocument();
    fireEvent.submit(form);
    expect(sent).toHaveLength(1);
    expect(title).toHaveAttribute('readonly');
    expect(screen.getByLabelText('Description')).toHaveAttribute('readonly');
    answer(new Response('{"externalId":"42"}', { status: 200 }));
    expect(await screen.findByText('Record created with number 42.')).toBeInTheDocument();
    expect(sent).toHaveLength(1);
  });

  it("the command's texts replace the form's messages by id, other texts are ignored", () => {
    stubCalls(200);
    render(
      <GenericCreateRecord
        {...user}
        connector={connector(REQUIRED_TITLE)}
        texts={{
          'createRecord.submit': 'Envoyer',
          'createRecord.title': 'Objet{required, select, true { *} other {}}',
          panel_title: 'Signaler',
          'createRecord.description': 7,
        }}
      />,
    );
    expect(screen.getByRole('button', { name: 'Envoyer' })).toBeInTheDocument();
    expect(screen.getByLabelText('Objet *')).toBeInTheDocument();
    expect(screen.getByLabelText('Description')).toBeInTheDocument();
  });
});

describe('the records answer', () => {
  it.each([
    [200, '[]', { records: [] }],
    [206, '[{"externalId":"A"}]', { records: [{ externalId: 'A' }] }],
    [200, '{"records":[]}', { error: true }],
    [200, 'not json', { error: true }],
    [404, '{"errorCode":"CONNECTORS_REQUESTOR_NOT_FOUND"}', { error: true, detail: 'CONNECTORS_REQUESTOR_NOT_FOUND' }],
    [500, '{"errorCode":7}', { error: true }],
    [500, '<html>', { error: true }],
    [
      200,
      '[{"externalId":5,"title":["x"],"date":"never","description":{},"recordUrl":3},"text",null]',
      { records: [{ externalId: '5' }] },
    ],
  ])('%s %s', (status, text, result) => {
    let body: unknown;
    let readable = true;
    try {
      body = JSON.parse(text);
    } catch {
      readable = false;
    }
    expect(recordsResultOf({ status, body, readable })).toEqual(result);
  });
});

describe('GenericGetRecords', () => {
  const records = [
    {
      externalId: 'INC-1',
      date: '2026-03-21T09:30:15Z',
      title: 'Imprimante',
      description:
        '## Étapes\n\n- un\n- deux\n\n<iframe src="https://x.test/"></iframe><img src="https://x.test/i.png" onerror="window.__tripped=1"><script>window.__tripped=2</script>',
      recordUrl: 'javascript:alert(1)',
    },
    { externalId: 'INC-2', recordUrl: 'https://itsm.test/2' },
  ];

  it('asks once for the records and shows their cards: safe markdown, a link only for an allowed address, the long date', async () => {
    const sent = stubCalls(200, JSON.stringify(records));
    const { container } = render(<GenericGetRecords {...user} connector={connector(REQUIRED_TITLE)} />);
    expect(await screen.findByText('INC-1')).toBeInTheDocument();
    expect(sent.map((call) => call.body)).toEqual([
      { action: 'GET_RECORDS', installedConnectorId: 'ic-1', request: { userEmail: 'a@b.test', userLogin: 'alogin' } },
    ]);
    const [first, second] = container.querySelectorAll('.ggl-card__container > .tvq-tile');
    expect(first.querySelector('a')).toBeNull();
    expect(first.querySelector('iframe, img, script')).toBeNull();
    expect(first.querySelector('.ggl-card__description')).toHaveTextContent('<script>window.__tripped=2</script>');
    expect(first.querySelector('strong.tvq-flex.tvq-align-start.tvq-mt-2')).toHaveTextContent('Étapes');
    expect(first.querySelector('ul.ggl-list')).toBeInTheDocument();
    expect(first.querySelector('.tvq-text-xs')?.textContent).toMatch(/^March 21, 2026 at \d{1,2}:30:15/);
    const link = second.querySelector('a');
    expect(link).toHaveAttribute('href', 'https://itsm.test/2');
    expect(link).toHaveAttribute('target', '_blank');
    expect(second.querySelector('.ggl-card__description')).toBeNull();
    expect((window as { __tripped?: unknown }).__tripped).toBeUndefined();
    const style = document.head.lastElementChild;
    expect(style?.tagName).toBe('STYLE');
    expect(style?.textContent).toContain('-webkit-line-clamp: 5');
  });

  it.each([
    [200, '[]', 'No element to display.'],
    [404, '{"errorCode":"CONNECTORS_REQUESTOR_NOT_FOUND"}', 'Your login does not match any known login.'],
    [404, '{"errorCode":"OTHER"}', 'An error occured.'],
    [200, '{"not":"a list"}', 'An error occured.'],
    ['fail' as const, '', 'An error occured.'],
  ])('%s %s: %s', async (status, text, shown) => {
    stubCalls(status, text);
    render(<GenericGetRecords {...user} connector={connector(REQUIRED_TITLE)} />);
    expect(await screen.findByText(shown)).toBeInTheDocument();
  });

  it('reads again for another token, not for another rendering', async () => {
    const sent = stubCalls(200, '[]');
    const view = render(<GenericGetRecords {...user} connector={connector(REQUIRED_TITLE)} />);
    await screen.findByText('No element to display.');
    view.rerender(<GenericGetRecords {...user} connector={connector(REQUIRED_TITLE)} />);
    view.rerender(<GenericGetRecords {...user} apiToken="tok-2" connector={connector(REQUIRED_TITLE)} />);
    await waitFor(() => expect(sent).toHaveLength(2));
    expect(sent[1].headers.Authorization).toBe('Bearer tok-2');
  });
});

describe('the record hosts in the commands panel', () => {
  const { locale, messages } = buildLocale('en-US');

  it.each([
    ['an active connector', 'on', true],
    ['an inactive connector', 'off', false],
    ['a missing connector', 'gone', false],
  ])('%s (connector "%s"): form shown %s', async (_name, installedConnectorId, shown) => {
    stubCalls(200, '[]');
    const store = signedInStore();
    const listed = ['on', 'off'].map((id) => connector(REQUIRED_TITLE, { id, isActivated: id === 'on' }));
    store.dispatch(getInstalledConnectors.fulfilled(listed, 'test', { organizationId: 'o-1' }));
    store.dispatch(setCurrentCommand({ type: 'CREATE_RECORD', installedConnectorId }));
    const { container } = render(
      <Provider store={store}>
        <IntlProvider locale={locale} messages={messages}>
          <CommandsPanel />
        </IntlProvider>
      </Provider>,
    );
    expect(container.querySelector('.lmk-commands__panel-header')).toHaveTextContent('Create record');
    if (shown) expect(await screen.findByLabelText('Title (mandatory)')).toBeInTheDocument();
    else expect(container.querySelector('.tvq-chat-panel__body')).toBeEmptyDOMElement();
  });
});
