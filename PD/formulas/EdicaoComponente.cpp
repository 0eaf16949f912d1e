/*
 * Edits, copies and deletes the component rows that make up one product's formula in one colour. A
 * search fills the grid through AbrirFormula, and the parameters left in qryFormula then say which
 * formula the delete and the copy act on. The header fields matter at another moment: the
 * beforePost handler reads them to decide which product and colour a row is written under. Grid
 * rows are saved one at a time as they are posted, while CopiarFormula and ExcluirFormula work on
 * the table directly, so a pending row must be posted before a copy can see it.
 */
#include "PD/formulas/EdicaoComponente.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pd {

namespace {

// Turns a blank colour into null and trims the rest, so " 12 " is stored as "12". The queries here
// wrap CORREF in coalesce(CORREF, '') and so match a null colour and an empty one alike.
QVariant CorDaFormula(const QString &cor)
{
    return cor.trimmed().isEmpty() ? QVariant() : QVariant(cor.trimmed());
}

// Counts the rows stored for one product and colour. CopiarFormula calls it inside its own
// transaction to find out whether the target is already taken; a blank colour counts the rows
// whose CORREF is null or empty.
int ContarFormula(db::Connection &conexao, int numref, const QString &cor)
{
    db::Dataset d(QStringLiteral("qryContarFormula"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select count(*) from FORMULA where NUMREF = :NUMREF and coalesce(CORREF, '') = :COR"));
    d.paramByName(QStringLiteral("NUMREF")).setValue(numref);
    d.paramByName(QStringLiteral("COR")).setValue(cor.trimmed());
    d.open();
    return d.field(0).asInteger();
}

}

// The text must be a whole number once trimmed and must exist in REF. "12" gives 12 if REF has it;
// an empty text, "12a" or a number too large for int fails the conversion and goes straight to the
// error, without a query.
int ProdutoDaFormula(db::Connection &conexao, const QString &texto)
{
    bool numero = false;
    const int numref = texto.trimmed().toInt(&numero);
    if (numero) {
        db::Dataset d(QStringLiteral("qryProdutoDaFormula"));
        d.setConnection(&conexao);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select count(*) from REF where NUMREF = :NUMREF"));
        d.paramByName(QStringLiteral("NUMREF")).setValue(numref);
        d.open();
        if (d.field(0).asInteger() > 0)
            return numref;
    }
    throw EErro(QString::fromUtf8("Produto \"%1\" não está cadastrado").arg(texto.trimmed()));
}

// numref and cor name the source, paraProduto and paraCor the target as typed. Copying a formula
// onto itself is refused by the same count that protects a filled target. A source without rows
// inserts nothing and still commits.
void CopiarFormula(db::Connection &conexao, int numref, const QString &cor, const QString &paraProduto, const QString &paraCor)
{
    conexao.beginTransaction();
    try {
        // The checks run inside the transaction, so a refusal also passes through the catch below
        // and leaves no transaction open on the shared connection.
        const int destino = ProdutoDaFormula(conexao, paraProduto);
        if (ContarFormula(conexao, destino, paraCor) > 0)
            throw EErro(QString::fromUtf8("Este produto já tem fórmulas definidas para esta cor"));
        db::Dataset q(QStringLiteral("qryCopiarFormula"));
        q.setConnection(&conexao);
        // One insert from a select copies every row in a single statement, replacing just NUMREF
        // and CORREF. ID is left out of the column list because it belongs to the source row. A
        // column added to FORMULA must be added to both lists here, or copies will lack it.
        q.setSql(QString::fromUtf8("insert into FORMULA (NUMREF, CORREF, Produto, Cor, [Fórmula], [Acessório], Etapa)\n"
                                   "select :DESTINO, :PARACOR, Produto, Cor, [Fórmula], [Acessório], Etapa from FORMULA\n"
                                   "where NUMREF = :NUMREF and coalesce(CORREF, '') = :COR order by Produto, ID"));
        q.paramByName(QStringLiteral("DESTINO")).setValue(destino);
        // The target colour is written, so blank becomes null; the source colour below is compared
        // with the coalesce result, so it stays as text.
        q.paramByName(QStringLiteral("PARACOR")).setValue(CorDaFormula(paraCor));
        q.paramByName(QStringLiteral("NUMREF")).setValue(numref);
        q.paramByName(QStringLiteral("COR")).setValue(cor.trimmed());
        q.execSQL();
        conexao.commit();
    } catch (...) {
        // The failure may come when the transaction has already ended, for instance from the
        // commit itself, so the rollback is tried only while one is open. The rethrow lets the
        // caller see the original error.
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

// Deletes by the same product and colour test that the grid's query uses, so what goes is the set
// of rows the search shows. Matching no row is not an error.
void ExcluirFormula(db::Connection &conexao, int numref, const QString &cor)
{
    conexao.beginTransaction();
    try {
        db::Dataset q(QStringLiteral("qryExcluirFormula"));
        q.setConnection(&conexao);
        q.setSql(QStringLiteral("delete from FORMULA where NUMREF = :NUMREF and coalesce(CORREF, '') = :COR"));
        q.paramByName(QStringLiteral("NUMREF")).setValue(numref);
        q.paramByName(QStringLiteral("COR")).setValue(cor.trimmed());
        q.execSQL();
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

}

namespace {

// Builds the two header fields for both the window and the copy dialog, so they share names,
// widths and the four-character colour limit. The pointers are returned through the reference
// parameters, and dono owns the widgets.
void CabecalhoDeProdutoECor(QWidget *dono, QFormLayout *f, QLineEdit *&produto, QLineEdit *&cor)
{
    produto = new QLineEdit(dono);
    produto->setObjectName(QStringLiteral("edtProduto"));
    produto->setMaximumWidth(90);
    cor = new QLineEdit(dono);
    cor->setObjectName(QStringLiteral("edtCor"));
    cor->setMaxLength(4);
    cor->setMaximumWidth(60);
    f->addRow(QStringLiteral("Produto"), produto);
    f->addRow(QStringLiteral("Cor"), cor);
}

}

// Collects the target and checks nothing itself. The caller reads the two fields after an Ok
// result, and CopiarFormula does the validating.
TEdicaoComponenteSalvarPara::TEdicaoComponenteSalvarPara(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoComponenteSalvarPara"));
    setWindowTitle(QString::fromUtf8("Salvar fórmulas para:"));
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    CabecalhoDeProdutoECor(this, f, edtProduto, edtCor);
    raiz->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Ok)); });
    connect(cancelar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });
}

// Builds the window by hand, wires the buttons and, when there is a data module, opens an empty
// formula so that rows can be typed without a search.
TEdicaoComponente::TEdicaoComponente(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, true, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoComponente"));
    setWindowTitle(QString::fromUtf8("Componente: Edição"));
    if (ModuloDados)
        qryFormula.setConnection(&ModuloDados->Empresa);
    // each row written as it is posted
    qryFormula.setLockType(db::LockType::Optimistic);
    // The order by Produto, ID keeps rows of the same component in a stable order each time the
    // formula is reopened.
    qryFormula.setSql(QStringLiteral("select * from FORMULA where NUMREF = :numref and coalesce(CORREF, '') = :corref order by Produto, ID"));

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *f = new QFormLayout;
    CabecalhoDeProdutoECor(this, f, edtProduto, edtCor);
    topo->addLayout(f);
    btnBuscar = new QPushButton(QString::fromUtf8("Buscar fórmulas"), this);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnSalvarPara = new QPushButton(QStringLiteral("Salvar para..."), this);
    btnSalvarPara->setObjectName(QStringLiteral("btnSalvarPara"));
    btnSalvarPara->setEnabled(false);
    topo->addWidget(btnBuscar);
    topo->addWidget(btnSalvarPara);
    topo->addStretch();
    raiz->addLayout(topo);
    grdFormula = new TGradeEdicao(this);
    grdFormula->setObjectName(QStringLiteral("grdFormula"));
    grdFormula->setDataSource(&dtsFormula);
    grdFormula->setSelected({QStringLiteral("Produto\t8\tComponente"), QStringLiteral("Cor\t4\tCor"), QString::fromUtf8("Fórmula\t40\tFórmula"),
                             QStringLiteral("Etapa\t10\tEtapa"), QString::fromUtf8("Acessório\t8\tAcessório")});
    // The accessory column is shown as a check box that stores S when ticked and N when not.
    grdFormula->setControlType({QString::fromUtf8("Acessório;CheckBox;S;N")});
    raiz->addWidget(grdFormula, 1);
    auto *base = new QHBoxLayout;
    base->addStretch();
    auto *btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    auto *btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnExcluir, btnLimpar, btnFechar})
        base->addWidget(b);
    raiz->addLayout(base);
    resize(720, 460);

    // Wraps each button's handler in Protegido together with a "TEdicaoComponente::" name, so a
    // new button should be connected the same way.
    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TEdicaoComponente::") + QString::fromLatin1(nome), f);
    };
    connect(btnBuscar, &QPushButton::clicked, this, protegido("btnBuscarClick", [this] { btnBuscarClick(); }));
    connect(btnSalvarPara, &QPushButton::clicked, this, protegido("btnSalvarParaClick", [this] { btnSalvarParaClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this, protegido("btnExcluirClick", [this] { btnExcluirClick(); }));
    connect(btnLimpar, &QPushButton::clicked, this, protegido("btnLimparClick", [this] { btnLimparClick(); }));
    // A row still being edited is posted first. If that post raises, close() is not reached and
    // the window stays open with the row in it.
    connect(btnFechar, &QPushButton::clicked, this, protegido("btnFecharClick", [this] {
                if (qryFormula.isActive() && qryFormula.state() != db::DatasetState::Browse)
                    qryFormula.post();
                close();
            }));
    // the header at the moment of the post says where the row goes; a product not registered is refused
    qryFormula.beforePost.chain([this](db::Dataset &d) {
        // Looking the product up at each post means a wrong code raises here, before the row is
        // written. The header must therefore still hold the product whenever a post can happen.
        d.fieldByName(QStringLiteral("NUMREF")).setValue(pd::ProdutoDaFormula(ModuloDados->Empresa, edtProduto->text()));
        d.fieldByName(QStringLiteral("CORREF")).setValue(edtCor->text().trimmed().isEmpty() ? QVariant() : QVariant(edtCor->text().trimmed()));
        // An untouched check box leaves the field blank; N is filled in so the stored value is one
        // of the two the column knows.
        if (d.fieldByName(QString::fromUtf8("Acessório")).asString().trimmed().isEmpty())
            d.fieldByName(QString::fromUtf8("Acessório")).setValue(QStringLiteral("N"));
    });
    // Kept as a replaceable function so the target can come from something other than the dialog.
    // Returning false means cancelled, and produto and cor are then left as they were.
    PerguntarDestino = [this](QString &produto, QString &cor) {
        TEdicaoComponenteSalvarPara dialogo(this);
        if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
            return false;
        produto = dialogo.edtProduto->text();
        cor = dialogo.edtCor->text();
        return true;
    };
    // A null product makes the condition NUMREF = null, which matches no row in SQL, so the grid
    // opens active but empty.
    if (ModuloDados)
        AbrirFormula(QVariant(), QString());
}

// Closes, sets both parameters and opens again. The parameters stay readable afterwards and are
// the record of which formula is on screen, whatever the header fields say.
void TEdicaoComponente::AbrirFormula(const QVariant &numref, const QString &cor)
{
    qryFormula.close();
    qryFormula.paramByName(QStringLiteral("numref")).setValue(numref);
    qryFormula.paramByName(QStringLiteral("corref")).setValue(cor.trimmed());
    qryFormula.open();
}

// Header and copy button are enabled in turn. While a found formula is shown the header is locked,
// since beforePost would otherwise write an edited row under whatever product had been typed
// meanwhile.
void TEdicaoComponente::HabilitarCabecalho(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtProduto, edtCor, btnBuscar})
        w->setEnabled(habilitar);
    btnSalvarPara->setEnabled(!habilitar);
}

void TEdicaoComponente::btnBuscarClick()
{
    AbrirFormula(edtProduto->text().trimmed().toInt(), edtCor->text());
    // With no rows found the header stays open, and rows typed next go to the product and colour
    // it holds.
    if (!qryFormula.isEmpty())
        HabilitarCabecalho(false);
}

void TEdicaoComponente::btnLimparClick()
{
    // The post must come before the fields are cleared: beforePost reads the product from the
    // header, and an empty one would be refused.
    if (qryFormula.isActive() && qryFormula.state() != db::DatasetState::Browse)
        qryFormula.post();
    AbrirFormula(QVariant(), QString());
    edtProduto->clear();
    edtCor->clear();
    HabilitarCabecalho(true);
    edtProduto->setFocus();
}

void TEdicaoComponente::btnExcluirClick()
{
    // The second button is the default, so pressing Enter by reflex does not delete.
    if (Perguntar(QString::fromUtf8("Você confirma a exclusão destas fórmula ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    // The formula to delete is taken from the query's parameters, not the header. Both values are
    // kept so the same formula can be reopened afterwards, now empty, which refreshes the grid.
    const QVariant numref = qryFormula.paramByName(QStringLiteral("numref")).value();
    const QString cor = qryFormula.paramByName(QStringLiteral("corref")).value().toString();
    pd::ExcluirFormula(ModuloDados->Empresa, numref.toInt(), cor);
    AbrirFormula(numref, cor);
}

void TEdicaoComponente::btnSalvarParaClick()
{
    QString produto, cor;
    // An unset function and a cancelled question both end here, before anything is posted or
    // copied.
    if (!PerguntarDestino || !PerguntarDestino(produto, cor))
        return;
    TAmpulheta ampulheta;
    // The copy reads FORMULA in the database, so a row still in edit would be missing from the
    // target.
    if (qryFormula.state() != db::DatasetState::Browse)
        qryFormula.post();
    pd::CopiarFormula(ModuloDados->Empresa, qryFormula.paramByName(QStringLiteral("numref")).value().toInt(),
                      qryFormula.paramByName(QStringLiteral("corref")).value().toString(), produto, cor);
}

namespace pd {

// The window is created on the heap and deletes itself when closed, so nobody should keep the
// pointer after MostrarForm.
void AbrirEdicaoComponente(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TEdicaoComponente(ui::mainWindow(), std::move(solicitante));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

// Ties the menu item to the opener and hands over the requester that came with the menu request.
void RegistrarEdicaoComponente()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imtComponenteEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoComponente(p.Solicitante()); }}});
}

}
