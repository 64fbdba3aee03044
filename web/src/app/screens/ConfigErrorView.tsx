import { useEffect, useRef, type ReactNode } from 'react';
import { ErrorCode } from '../../shared/errorCode';
import { useAppSelector } from '../../store/hooks';
import { Col, Container, Notification, Row } from '../../design-system';

const SHOWN = [
  { code: ErrorCode.CONFIG_NOT_FOUND, kind: 'error' },
  { code: ErrorCode.UNKNOWN_ERROR, kind: 'error' },
  { code: ErrorCode.ACCESS_DENIED, kind: 'error' },
  { code: ErrorCode.APPS_NOT_FOUND, kind: 'info' },
] as const;

/**
 * The configuration's side notifications in place of the chat content, when there are any; an
 * error is an alert, and the first notification takes the focus that the chat input would have.
 */
export function ConfigErrorView({ children }: { children: ReactNode }) {
  const sideNotifications = useAppSelector((state) => state.notifications.sideNotifications);
  const shown = SHOWN.filter(({ code }) => sideNotifications[code]);
  const first = useRef<HTMLDivElement>(null);
  const showing = shown.length > 0;
  useEffect(() => {
    if (showing) first.current?.focus();
  }, [showing]);
  if (!showing) return children;
  return (
    <Container>
      <Row className="tvq-pt-10" gutter={4}>
        {shown.map(({ code, kind }, index) => (
          <Col key={code} xs={12}>
            <Notification
              ref={index === 0 ? first : undefined}
              tabIndex={-1}
              role={kind === 'error' ? 'alert' : 'status'}
              kind={kind}
              hideCloseButton
              title={sideNotifications[code].title}
            />
          </Col>
        ))}
      </Row>
    </Container>
  );
}
