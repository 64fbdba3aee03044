import { useEffect, useMemo, useRef, useState } from 'react';
import { useIntl } from 'react-intl';
import { Btn, Form, LoadingText, Notification, Stack, TextArea, TextInput, useFormState } from '../../design-system';
import { createRecordFields, type InstalledConnector } from '../installedConnector';
import { callConnector, isSuccess } from './connectorCall';
import { ConnectorIntl, connectorLanguage } from './ConnectorIntl';
import { createRecordMessages } from './createRecordMessages';
import {
  createRecordBody,
  externalIdOf,
  initialValues,
  validateRecord,
  type RecordErrors,
  type RecordValues,
} from './createRecordForm';

export interface GenericCreateRecordProps {
  apiHost?: string;
  apiToken?: string;
  connector: InstalledConnector;
  defaultValues?: Record<string, unknown>;
  texts?: Record<string, unknown>;
  userEmail?: string;
  userLogin?: string;
}

type RequestState = 'none' | 'loading' | 'error' | 'success';

function RecordForm({ apiHost, apiToken, connector, defaultValues, userEmail, userLogin }: GenericCreateRecordProps) {
  const intl = useIntl();
  const fields = createRecordFields(connector);
  const [initial] = useState(() => initialValues(defaultValues));
  const [request, setRequest] = useState<RequestState>('none');
  const [externalId, setExternalId] = useState<string>();
  // Set at once, before the state shows it: a second Enter in the same moment sends nothing.
  const sending = useRef(false);

  const submit = async (values: RecordValues) => {
    if (sending.current) return;
    sending.current = true;
    setRequest('loading');
    try {
      const answer = await callConnector(
        { apiHost, apiToken, connector },
        createRecordBody(values, { userEmail, userLogin }),
      );
      if (!isSuccess(answer.status)) return setRequest('error');
      setExternalId(externalIdOf(answer.body));
      setRequest('success');
    } catch {
      setRequest('error');
    } finally {
      sending.current = false;
    }
  };
  const submitting = request === 'loading';
  // The send button gives way to the progress line: the focus goes to the answer's notice.
  const answerNotice = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const lost = !document.activeElement || document.activeElement === document.body;
    if (lost && (request === 'success' || request === 'error')) answerNotice.current?.focus();
  }, [request]);
  const validate = (values: RecordValues) => validateRecord(values, fields);
  const { formFields, errors, createChangeHandler, createSubmitHandler } = useFormState<RecordValues>(
    initial,
    submit,
    validate,
  );
  const fieldErrors = errors as RecordErrors;

  if (request === 'success') {
    return (
      <Notification
        ref={answerNotice}
        tabIndex={-1}
        kind="success"
        hideCloseButton
        title={
          externalId === undefined
            ? intl.formatMessage({ id: 'createRecord.successWithoutExternalId' })
            : intl.formatMessage({ id: 'createRecord.success' }, { externalId })
        }
      />
    );
  }
  const required = intl.formatMessage({ id: 'createRecord.requiredField' });
  return (
    <Form noValidate onSubmit={createSubmitHandler}>
      <Stack gap={10}>
        {fields?.title?.enabled && (
          <TextInput
            label={intl.formatMessage({ id: 'createRecord.title' }, { required: fields.title.required })}
            required={fields.title.required}
            readOnly={submitting}
            value={formFields.title ?? ''}
            onChange={(event) => createChangeHandler('title', event.target.value)}
            invalid={fieldErrors.title === true}
            invalidText={required}
          />
        )}
        {fields?.description?.enabled && (
          <TextArea
            label={intl.formatMessage({ id: 'createRecord.description' }, { required: fields.description.required })}
            required={fields.description.required}
            readOnly={submitting}
            value={formFields.description ?? ''}
            onChange={(event) => createChangeHandler('description', event.target.value)}
            invalid={fieldErrors.description === true}
            invalidText={required}
          />
        )}
        {Object.keys(fieldErrors).length > 0 && (
          <Notification
            kind="error"
            hideCloseButton
            title={intl.formatMessage({ id: 'createRecord.invalidForm.title' })}
            subtitle={intl.formatMessage({ id: 'createRecord.invalidForm.subtitle' })}
          />
        )}
        {request === 'error' && (
          <Notification
            ref={answerNotice}
            tabIndex={-1}
            kind="error"
            hideCloseButton
            title={intl.formatMessage({ id: 'createRecord.httpError' })}
          />
        )}
        {submitting ? (
          <LoadingText loadingText={intl.formatMessage({ id: 'createRecord.submitting' })} />
        ) : (
          <Stack orientation="horizontal" gap={4} className="tvq-justify-start">
            <Btn type="submit">{intl.formatMessage({ id: 'createRecord.submit' })}</Btn>
          </Stack>
        )}
      </Stack>
    </Form>
  );
}

/** The record form of a connector, in its own language, with the command's texts in place of its messages. */
export default function GenericCreateRecord(props: GenericCreateRecordProps) {
  const { texts } = props;
  const messages = useMemo(() => {
    const own = createRecordMessages[connectorLanguage];
    const replaced = Object.entries(texts ?? {}).filter(([id, text]) => id in own && typeof text === 'string');
    return { ...own, ...Object.fromEntries(replaced) } as Record<string, string>;
  }, [texts]);
  return (
    <ConnectorIntl messages={messages}>
      <RecordForm {...props} />
    </ConnectorIntl>
  );
}
