/*
 * Runs the dialog that ties a product to a supplier's link row, working on the dataset behind the
 * caller's DataSource. The bound boxes edit the row itself, while two plain line edits show names
 * that MostrarNomes looks up, first at construction and again whenever numref changes. OK, Escape
 * and the window's close button all end in the overridden done(), which asks for confirmation when
 * the row has no product. btnOKClick posts the row and sets confirmado_ before it gets there, so
 * that path skips the question.
 */
#include "CM/fornecedores/VinculoProdutoFornecedor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Presenter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the first column of the first row as text. The statement must name its parameter CHAVE;
// a null key gives an empty text without a query, and so does a key that finds no row.
QString Ler(db::Connection &c, const QString &sql, const QVariant &chave)
{
    if (chave.isNull())
        return {};
    db::Dataset q;
    q.setConnection(&c);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

}

TVinculoProdutoFornecedor::TVinculoProdutoFornecedor(QWidget *dono, db::DataSource *fonte) : QDialog(dono), fonte_(fonte)
{
    setObjectName(QStringLiteral("VinculoProdutoFornecedor"));
    setWindowTitle(QStringLiteral("Vincular Produto ao Fornecedor"));
    auto *layout = new QVBoxLayout(this);
    // Each call adds a titled box below the previous one and hands back its grid. Widgets are
    // created with the dialog as parent and move to the box when added to the grid.
    const auto grupo = [this, layout](const QString &titulo) {
        auto *g = new QGroupBox(titulo, this);
        layout->addWidget(g);
        return new QGridLayout(g);
    };
    QGridLayout *produto = grupo(QStringLiteral("Produto no Tessela"));
    edtNumref = new TDBEdicao(this, QStringLiteral("edtNumref"), fonte, QStringLiteral("numref"));
    edtIdentProd = new QLineEdit(this);
    edtIdentProd->setObjectName(QStringLiteral("edtIdentProd"));
    edtIdentProd->setReadOnly(true);
    produto->addWidget(edtNumref, 0, 0);
    produto->addWidget(edtIdentProd, 0, 1);
    QGridLayout *fornecedor = grupo(QStringLiteral("Fornecedor"));
    edtNumcad = new TDBEdicao(this, QStringLiteral("edtNumcad"), fonte, QStringLiteral("FORNECEDOR"));
    cbxNumcad = new QLineEdit(this);
    cbxNumcad->setObjectName(QStringLiteral("cbxNumcad"));
    // The supplier comes with the row, so both its boxes are display only; of the bound boxes,
    // just the product number and the description stay open to typing.
    for (QWidget *w : {static_cast<QWidget *>(edtNumcad), static_cast<QWidget *>(cbxNumcad)})
        w->setEnabled(false);
    fornecedor->addWidget(edtNumcad, 0, 0);
    fornecedor->addWidget(cbxNumcad, 0, 1);
    QGridLayout *codigo = grupo(QString::fromUtf8("Código do produto no fornecedor"));
    edtCodref = new TDBEdicao(this, QStringLiteral("edtCodref"), fonte, QStringLiteral("CODREF"));
    edtCodref->setEnabled(false);
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), fonte, QStringLiteral("DESCRICAO"));
    codigo->addWidget(edtCodref, 0, 0);
    codigo->addWidget(edtDescricao, 0, 1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TVinculoProdutoFornecedor::btnOKClick"), [this] { btnOKClick(); }));
    // The field can outlive the dialog and keeps this handler in its chain, hence the QPointer:
    // once the dialog is gone the handler does nothing.
    if (db::Dataset *d = fonte ? fonte->dataset() : nullptr)
        if (db::Field *f = d->findField(QStringLiteral("numref")))
            f->onChange.chain([janela = QPointer<TVinculoProdutoFornecedor>(this)](db::Field &) {
                if (janela)
                    janela->MostrarNomes();
            });
    MostrarNomes();
}

void TVinculoProdutoFornecedor::MostrarNomes()
{
    db::Dataset *d = fonte_ ? fonte_->dataset() : nullptr;
    // Leaving here keeps whatever the two name boxes already show.
    if (!d || !d->isActive() || !ModuloDados)
        return;
    edtIdentProd->setText(Ler(ModuloDados->Empresa, QStringLiteral("select Ident from REF where Numref = :CHAVE"),
                              d->fieldByName(QStringLiteral("numref")).value()));
    cbxNumcad->setText(Ler(ModuloDados->Empresa, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :CHAVE"),
                           d->fieldByName(QStringLiteral("FORNECEDOR")).value()));
}

void TVinculoProdutoFornecedor::btnOKClick()
{
    db::Dataset *d = fonte_ ? fonte_->dataset() : nullptr;
    if (d && d->fieldByName(QStringLiteral("numref")).asInteger() >= 1) {
        if (d->state() == db::DatasetState::Edit || d->state() == db::DatasetState::Insert)
            d->post();
        // accept() calls done(), so the flag has to be set first. If post() throws, neither
        // happens and the dialog stays open.
        confirmado_ = true;
        accept();
        return;
    }
    // With no product this still goes through the question in done(); a Yes closes the dialog as
    // Accepted with nothing posted.
    done(QDialog::Accepted);
}

void TVinculoProdutoFornecedor::done(int resultado)
{
    db::Dataset *d = fonte_ ? fonte_->dataset() : nullptr;
    const bool semProduto = !d || d->fieldByName(QStringLiteral("numref")).asInteger() < 1;
    // Any answer but Yes returns before QDialog::done, which leaves the dialog open. A missing
    // dataset counts as having no product.
    if (!confirmado_ && semProduto
        && ui::question(QString::fromUtf8("Confirmação"),
                        QString::fromUtf8("Não foi informado o produto. O lançamento será inicializado sem este item. Deseja continuar?"),
                        {{ui::ModalResult::Yes, QStringLiteral("&Sim")}, {ui::ModalResult::No, QString::fromUtf8("&Não")}},
                        ui::ModalResult::No)
               != ui::ModalResult::Yes)
        return;
    QDialog::done(resultado);
}
