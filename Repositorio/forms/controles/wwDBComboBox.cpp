#include "Repositorio/forms/controles/wwDBComboBox.h"

#include "Repositorio/core/ValorTemporario.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/FieldLink.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

TwwDBComboBox::TwwDBComboBox(QWidget *parent) : QComboBox(parent), link_(new ui::FieldLink(this))
{
    InstalarErrosDosControles();
    // the name keeps its lower-case prefix, which the default rule would not take as ours
    static const bool registrado = (ui::setVclClassName("TwwDBComboBox", QStringLiteral("TwwDBComboBox")), true);
    Q_UNUSED(registrado);
    // editable as Qt makes it, but the drop-down list is left for Qt to build when it is first
    // needed (Qt's own way builds it at once); sized first, as building the list sized it
    adjustSize();
    auto *linha = new QLineEdit(this);
    linha->setPalette(palette());
    setLineEdit(linha);
    setInsertPolicy(QComboBox::NoInsert);
    link_->setAccess({[this] { return ValorArmazenado(currentText()); }, [this](const QString &valor) { MostrarValor(valor); }});
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { link_->setModified(); });
    connect(this, &QComboBox::activated, this, [this] {
        if (mostrando_ || !link_->active())
            return;
        link_->setModified();
        link_->commit();
    });
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (!mostrando_)
            OnChange(this);
    });
}

db::DataSource *TwwDBComboBox::DataSource() const { return link_->dataSource(); }
void TwwDBComboBox::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
QString TwwDBComboBox::DataField() const { return link_->fieldName(); }
void TwwDBComboBox::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }
db::Field *TwwDBComboBox::Campo() const { return link_->field(); }
bool TwwDBComboBox::SomenteLeitura() const { return link_->readOnly(); }

void TwwDBComboBox::DefinirSomenteLeitura(bool r)
{
    link_->setReadOnly(r);
    // a list of items alone has no line to type in
    if (lineEdit())
        lineEdit()->setReadOnly(r);
}

void TwwDBComboBox::DefinirItens(const QStringList &itens)
{
    itens_ = itens;
    const QString atual = link_->active() ? link_->fieldText() : ValorArmazenado(currentText());
    {
        TValorTemporario mostrando(mostrando_, true);
        clear();
        avulso_ = false;
        for (const QString &item : itens)
            addItem(item.section(u'\t', 0, 0), item.contains(u'\t') ? item.section(u'\t', 1) : item);
    }
    MostrarValor(atual);
}

QString TwwDBComboBox::ValorArmazenado(const QString &exibido) const
{
    int i = findText(exibido, Qt::MatchExactly);
    if (i < 0 && !exibido.isEmpty())
        i = findText(exibido, Qt::MatchFixedString);
    return i >= 0 ? itemData(i).toString() : exibido;
}

int TwwDBComboBox::IndiceDoValor(const QString &armazenado) const
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == armazenado)
            return i;
    // a char column gives its value back padded
    for (int i = 0; i < count(); ++i)
        if (!armazenado.isEmpty() && itemData(i).toString().trimmed().compare(armazenado.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TwwDBComboBox::MostrarValor(const QString &valor)
{
    TValorTemporario mostrando(mostrando_, true);
    if (avulso_) {
        removeItem(count() - 1);
        avulso_ = false;
    }
    int i = IndiceDoValor(valor);
    // a list without a line to type in shows a value of no item as an item of its own, so a
    // value stored before the list was what it is now is seen as it is, not as blank
    if (i < 0 && !isEditable() && !valor.trimmed().isEmpty()) {
        addItem(valor, valor);
        avulso_ = true;
        i = count() - 1;
    }
    setCurrentIndex(i);
    if (i < 0)
        setEditText(valor);
}

void TwwDBComboBox::DefinirBotaoReticencias(bool visivel)
{
    if (visivel && !reticencias_) {
        reticencias_ = lineEdit()->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        reticencias_->setText(QStringLiteral("..."));
        connect(reticencias_, &QAction::triggered, this, [this] { OnCustomDlg(this); });
    }
    if (reticencias_)
        reticencias_->setVisible(visivel);
}

bool TwwDBComboBox::BotaoReticencias() const
{
    return reticencias_ && reticencias_->isVisible();
}

void TwwDBComboBox::showPopup()
{
    if (SomenteLeitura())
        return;
    if (BotaoReticencias() && count() == 0) {
        OnCustomDlg(this);
        return;
    }
    QComboBox::showPopup();
}
