/*
 * Ties a line edit to a dataset field through a ui::FieldLink and adds two behaviours: checking
 * the value against a lookup combo and carrying the last text over to the next empty box. Loaded,
 * run at the latest on the first show, builds the popup and hooks the field's onValidate; Change
 * tries the hook again on later text changes. Validation then goes from the field through
 * VerificarDado to the combo's ValidarNaPesquisa. Focus events drive the carried text: AoSair
 * stores it and AoEntrar puts it back.
 */
#include "Repositorio/forms/controles/DBEdicao.h"

#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

TDBEdicao::TDBEdicao(QWidget *parent) : QLineEdit(parent), TControleComPesquisa(this), link_(new ui::FieldLink(this))
{
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

TDBEdicao::TDBEdicao(QWidget *parent, const QString &nome, db::DataSource *fonte, const QString &campo) : TDBEdicao(parent)
{
    setObjectName(nome);
    DefinirDataSource(fonte);
    DefinirDataField(campo);
}

TDBEdicao::~TDBEdicao()
{
    // Only a handler this control installed is removed; one given by the window stays on the
    // field.
    if (db::Field *f = Campo(); f && validacao_ && f->onValidate.handler() == validacao_)
        f->onValidate.clear();
}

db::DataSource *TDBEdicao::DataSource() const { return link_->dataSource(); }
void TDBEdicao::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
QString TDBEdicao::DataField() const { return link_->fieldName(); }
void TDBEdicao::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }
db::Field *TDBEdicao::Campo() const { return link_->field(); }
bool TDBEdicao::SomenteLeitura() const { return link_->readOnly(); }
void TDBEdicao::DefinirSomenteLeitura(bool r) { link_->setReadOnly(r); }

TDBEdicaoPesquisa *TDBEdicao::LinkCombo() const
{
    return linkCombo_;
}

void TDBEdicao::DefinirLinkCombo(TDBEdicaoPesquisa *combo)
{
    linkCombo_ = combo;
}

void TDBEdicao::Loaded()
{
    if (carregado_)
        return;
    carregado_ = true;
    // ReterValor is consulted just here, so changing it after Loaded neither adds nor removes the
    // menu item.
    if (CriarPopup() && ReterValor) {
        QAction *reter = PopupMenu()->addAction(QStringLiteral("Reter valor"));
        reter->setCheckable(true);
        connect(reter, &QAction::triggered, this, [this] { ExecutarReterValor(); });
    }
    LigarValidacao();
}

void TDBEdicao::showEvent(QShowEvent *e)
{
    Loaded();
    QLineEdit::showEvent(e);
}

void TDBEdicao::contextMenuEvent(QContextMenuEvent *e)
{
    if (!ExibirPopup(e->globalPos()))
        QLineEdit::contextMenuEvent(e);
}

void TDBEdicao::Change()
{
    OnChange(this);
    if (carregado_)
        LigarValidacao();
}

// The field validates through this control unless the window gave it a handler.
void TDBEdicao::LigarValidacao()
{
    db::Field *f = Campo();
    if (!linkCombo_ || !f || f->onValidate)
        return;
    // The handler holds a QPointer, so a validation that comes after the control is gone does
    // nothing.
    QPointer<TDBEdicao> eu = this;
    validacao_ = db::Event<db::Field &>::make([eu](db::Field &campo) {
        if (eu)
            eu->VerificarDado(campo);
    });
    f->onValidate.set(validacao_);
}

void TDBEdicao::VerificarDado(db::Field &campo)
{
    TDBEdicaoPesquisa *combo = linkCombo_;
    // Only a combo of exactly that class validates; descendants have rules of their own.
    if (!combo || combo->metaObject() != &TDBEdicaoPesquisa::staticMetaObject)
        return;
    combo->ValidarNaPesquisa(campo, Tag());
}

void TDBEdicao::ExecutarReterValor()
{
    QAction *item = nullptr;
    if (PopupMenu())
        for (QAction *a : PopupMenu()->actions())
            if (a->text() == u"Reter valor")
                item = a;
    retendo_ = !retendo_;
    if (item)
        item->setChecked(retendo_);
    if (retendo_)
        textoRetido_ = text().trimmed();
}

void TDBEdicao::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    AoEntrar();
}

void TDBEdicao::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    AoSair();
}

void TDBEdicao::AoEntrar()
{
    OnEnter(this);
    // Only an empty box is filled, and OnEnter has run first, so text it supplies wins: after
    // "100" is left, the next empty box gets "100", while one holding "7" keeps it.
    if (!retendo_ || !text().trimmed().isEmpty() || textoRetido_.isEmpty())
        return;
    db::Field *f = Campo();
    if (!f) {
        // A box bound to no field takes the text directly; one whose named field is not found is
        // left alone.
        if (!DataSource() || DataField().isEmpty())
            setText(textoRetido_);
        return;
    }
    try {
        if (link_->dataset()->state() == db::DatasetState::Browse)
            link_->dataset()->edit();
        f->setText(textoRetido_);
    } catch (const std::exception &erro) {
        MostrarErroDoControle(this, erro, "TDBEdicao::AoEntrar");
    }
}

void TDBEdicao::AoSair()
{
    // OnExit runs first, so a text its handler changes is the one retained.
    OnExit(this);
    if (retendo_)
        textoRetido_ = text().trimmed();
}
