import type { MouseEvent } from 'react';
import { useIntl } from 'react-intl';
import { Btn, Col, Container, Row, Tooltip } from '../../design-system';
import type { Starter } from '../../shared/records/assistantRecord';

export interface StarterListProps {
  starters?: Starter[];
  disabled?: boolean;
  onSend: (prompt: string) => void;
}

/** The assistant's conversation starters; while an answer is produced they only explain why not. */
export function StarterList({ starters, disabled, onSend }: StarterListProps) {
  const intl = useIntl();
  if (!starters || starters.length === 0) return null;
  return (
    <Container className="tvq-pl-0 tvq-pr-0">
      <Row className="lmk-starters__row" gutter={3}>
        {starters.map((starter, index) => {
          const click = (event: MouseEvent<HTMLElement>) => {
            if (disabled) {
              event.preventDefault();
              return;
            }
            if (starter.prompt) onSend(starter.prompt);
          };
          const button = (
            <Btn
              kind="secondary"
              fullWidth
              className="lmk-starters__button"
              aria-disabled={disabled || undefined}
              onClick={click}
            >
              <div className="lmk-starters__stack">
                <div className="lmk-starters__icon">{starter.icon}</div>
                {starter.title}
              </div>
            </Btn>
          );
          return (
            <Col key={index} col={12} sm={6} className="lmk-starters__col">
              {disabled ? (
                <Tooltip
                  className="lmk-starters__tooltip"
                  text={intl.formatMessage({ id: 'starters.tooltip' })}
                  describes
                >
                  {button}
                </Tooltip>
              ) : (
                button
              )}
            </Col>
          );
        })}
      </Row>
    </Container>
  );
}
