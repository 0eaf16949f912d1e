/*
 * Ties a check box to a dataset field through a FieldLink, which sees the box as one of two texts.
 * Field changes set the box; a click puts the dataset in edit and writes the text back at once.
 */
#include "mainwindow/servicos/DBCaixaMarcacao.h"

#include "platform/db/Dataset.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/FieldLink.h"

TDBCaixaMarcacao::TDBCaixaMarcacao(const QString &texto, QWidget *parent) : QCheckBox(texto, parent), link_(new ui::FieldLink(this))
{
    ui::setVclClassName(this, QStringLiteral("TDBCheckBox"));
    link_->setAccess({[this] { return isChecked() ? ValorMarcado : ValorDesmarcado; },
                      [this](const QString &valor) {
                          const QSignalBlocker bloqueio(this);
                          // Any other text, blank included, shows as unticked; case and outer
                          // spaces do not matter.
                          setChecked(valor.trimmed().compare(ValorMarcado, Qt::CaseInsensitive) == 0);
                      }});
    connect(this, &QCheckBox::clicked, this, [this] {
        if (!link_->active()) {
            // The box has already flipped when clicked arrives, so flipping it again restores it.
            if (link_->readOnly()) {
                const QSignalBlocker bloqueio(this);
                setChecked(!isChecked());
            }
            return;
        }
        const bool marcado = isChecked();
        if (!link_->edit()) {
            // Editing was refused: the box goes back to what the field holds.
            link_->reset();
            return;
        }
        // edit() may have refreshed the box from the field
        {
            const QSignalBlocker bloqueio(this);
            setChecked(marcado);
        }
        link_->setModified();
        link_->commit();
    });
}

void TDBCaixaMarcacao::Ligar(db::DataSource *fonte, const QString &campo, bool invertido)
{
    // The texts are swapped before the source is set, so the first load already compares with the
    // right one.
    if (invertido) {
        ValorMarcado = QStringLiteral("N");
        ValorDesmarcado = QStringLiteral("S");
    }
    link_->setDataSource(fonte);
    link_->setFieldName(campo);
}

bool TDBCaixaMarcacao::ReadOnly() const
{
    return link_->readOnly();
}

void TDBCaixaMarcacao::DefinirReadOnly(bool somenteLeitura)
{
    link_->setReadOnly(somenteLeitura);
}
