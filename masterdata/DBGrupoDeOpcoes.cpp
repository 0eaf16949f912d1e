/*
 * Binds a group of radio buttons to a text field: each button stands for one stored value.
 * FieldLink calls Valor to read the choice and Mostrar to display the field, while a user's click
 * goes through Escolhido to be committed.
 */
#include "masterdata/DBGrupoDeOpcoes.h"

#include "platform/ui/FieldLink.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TDBGrupoDeOpcoes::TDBGrupoDeOpcoes(const QString &titulo, QWidget *parent)
    : QGroupBox(titulo, parent), grupo_(new QButtonGroup(this)), link_(new ui::FieldLink(this))
{
    // AdicionarOpcao adds its buttons to this layout.
    new QVBoxLayout(this);
    link_->setAccess({[this] { return Valor(); }, [this](const QString &texto) { Mostrar(texto); }});
    // idClicked comes from user clicks, not from setChecked, so Mostrar does not trigger a write.
    connect(grupo_, &QButtonGroup::idClicked, this, [this](int indice) { Escolhido(indice); });
}

QRadioButton *TDBGrupoDeOpcoes::AdicionarOpcao(const QString &legenda, const QString &valor)
{
    auto *botao = new QRadioButton(legenda, this);
    // The id is the value's index in valores_, so it is taken before the append: 0 for the first
    // option, 1 for the second.
    grupo_->addButton(botao, int(valores_.size()));
    valores_ << valor;
    layout()->addWidget(botao);
    return botao;
}

QRadioButton *TDBGrupoDeOpcoes::Opcao(int indice) const
{
    return qobject_cast<QRadioButton *>(grupo_->button(indice));
}

void TDBGrupoDeOpcoes::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
void TDBGrupoDeOpcoes::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }

QString TDBGrupoDeOpcoes::Valor() const
{
    // checkedId is -1 with nothing checked, which reads as an empty text.
    const int indice = grupo_->checkedId();
    return indice >= 0 ? valores_.value(indice) : QString();
}

void TDBGrupoDeOpcoes::Mostrar(const QString &valor)
{
    // A value matching no option leaves all buttons clear.
    const qsizetype indice = valores_.indexOf(valor.trimmed());
    if (indice >= 0) {
        grupo_->button(int(indice))->setChecked(true);
        return;
    }
    // an exclusive group keeps one button checked unless it lets go for a moment
    grupo_->setExclusive(false);
    for (QAbstractButton *b : grupo_->buttons())
        b->setChecked(false);
    grupo_->setExclusive(true);
}

void TDBGrupoDeOpcoes::Escolhido(int)
{
    // isModified afterwards tells whether the link accepted the change.
    link_->setModified();
    if (!link_->isModified()) {
        // the field cannot be changed now: the button goes back to the stored value
        link_->reset();
        return;
    }
    // alterado is emitted only once the commit succeeds.
    if (link_->commit())
        emit alterado();
}
