/*
 * Edits rows that take effect from a date: those of one asset in a table given by the opener, or
 * the whole of REDTXDEP. Each window reads the closing mark once when it is built, and its
 * beforePost handler passes the row's date to VerificarVigencia, whose exception stops the post.
 * In the window per asset, the number box and the lookup lead to edtNumbemChange, which reopens
 * qryVigencias with the new number. Description columns are lookup fields over separate lists, and
 * have to be added before the rows are opened.
 */
#include "assets/vigencias/Vigencias.h"
#include "assets/contabilizacao/PesquisaDeContas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace assets {

QDate LerDataSaldoAtivo()
{
    db::Dataset d(QStringLiteral("qryDataSaldoAtivo"));
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setSql(QStringLiteral("select DataSaldoAtivo from pempresa"));
    d.open();
    // Neither a missing row nor a null column is an error: both give a null date, which
    // VerificarVigencia takes as no limit.
    return d.isEmpty() || d.field(0).isNull() ? QDate() : d.field(0).asDateTime().date();
}

// With a mark on the 31st, a start on the 30th throws and one on the 31st passes. A null date on
// either side passes too, so a row without a date is not refused here.
void VerificarVigencia(const QDate &data, const QDate &dataSaldo)
{
    if (data.isValid() && dataSaldo.isValid() && data < dataSaldo)
        throw EErro(QString::fromUtf8("Data informada para a vigência é anterior a data de fechamento do ativo que é ") +
                    dataSaldo.toString(QStringLiteral("dd/MM/yyyy")));
}

// The name picks one of two sets: "A09_DESCST" joins Contacc to CONTACC in LCBA9, and any other
// name is treated as the place, joining Local to LOCAL. A list already open is closed first, so it
// can take the new SQL.
void AdicionarDescricao(db::Dataset &alocacoes, db::Dataset &lista, const char *coluna)
{
    const bool centro = qstrcmp(coluna, "A09_DESCST") == 0;
    // every cost centre and place, inactive ones too: a row of the past still names the one it had
    lista.close();
    lista.setConnection(&ModuloDados->Empresa);
    lista.setLockType(db::LockType::ReadOnly);
    lista.setSql(centro ? QStringLiteral("select CONTACC, A09_DESCST from LCBA9") : QStringLiteral("select LOCAL, DESCLOC from LOCAL"));
    lista.open();
    db::Field &f = alocacoes.addField(QString::fromLatin1(coluna), db::FieldType::String, 60);
    f.setKind(db::FieldKind::Lookup);
    f.keyFields = centro ? QStringLiteral("Contacc") : QStringLiteral("Local");
    // The field keeps a pointer, not a copy, so `lista` has to stay alive for as long as
    // `alocacoes` uses the field.
    f.lookupDataset = &lista;
    f.lookupKeyFields = centro ? QStringLiteral("CONTACC") : QStringLiteral("LOCAL");
    f.lookupResultField = QString::fromLatin1(coluna);
}

}

namespace {

TGradeEdicao *Grade(QWidget *dono, const char *nome, db::DataSource *fonte, const QStringList &colunas)
{
    auto *g = new TGradeEdicao(dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setDataSource(fonte);
    g->setSelected(colunas);
    return g;
}

void AbrirLista(db::Dataset &d, const char *sql)
{
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8(sql));
    d.open();
}

}

TEdicaoVigenciasDoBem::TEdicaoVigenciasDoBem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                             const QString &titulo, const QString &tabela, const QStringList &colunas)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    // Read once: each post in this window is checked against this value.
    dataSaldo_ = assets::LerDataSaldoAtivo();
    qryVigencias = std::make_unique<db::Dataset>(QStringLiteral("qryVigencias"));
    qryVigencias->setConnection(&ModuloDados->Empresa);
    // A table name cannot be a bound parameter, so it goes into the SQL text, while the asset's
    // number stays a parameter and can change between openings.
    qryVigencias->setSql(QStringLiteral("select * from %1 where numbem=:NUMBEM").arg(tabela));
    ModuloDados->LigarDataSet(*qryVigencias);
    qryVigencias->beforePost.set([this](db::Dataset &d) {
        db::Field &bem = d.fieldByName(QStringLiteral("NUMBEM"));
        if (bem.isNull() || bem.asInteger() == 0)
            bem.setValue(numeroDigitado());
        const db::Field &data = d.fieldByName(QStringLiteral("Data"));
        // Runs for new and edited rows alike, with the date as it is about to be saved.
        assets::VerificarVigencia(data.isNull() ? QDate() : data.asDateTime().date(), dataSaldo_);
    });
    // A column is written as its field name, a tab, then its width and title, so the pattern looks
    // for the name up to the first tab: "A09_DESCST\t30\t..." matches, "Contacc\t16\t..." does
    // not. The first letter then tells the two names apart. When neither is among the columns, as
    // for the depreciation rates, the registers are not opened at all.
    for (const char *descricao : {"A09_DESCST", "DESCLOC"})
        if (!colunas.filter(QRegularExpression(QStringLiteral("^%1\\t").arg(QString::fromLatin1(descricao)))).isEmpty())
            assets::AdicionarDescricao(*qryVigencias, *descricao == 'A' ? qryCentrosDeCusto : qryLocais, descricao);
    fonte_ = new db::DataSource(qryVigencias.get());

    auto *coluna = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtNumbem = new TEdicao(this);
    edtNumbem->setObjectName(QStringLiteral("edtNumbem"));
    edtNumbem->setMaximumWidth(100);
    // Lets eventFilter see Enter before the box does.
    edtNumbem->installEventFilter(this);
    // There is no condition on SITBEM here, unlike the window that moves an asset, so inactive
    // assets are offered as well.
    AbrirLista(qryBens, "select DESRESBEM, NUMBEM from BENS order by DESRESBEM, NUMBEM");
    cbxNumbem = assets::PesquisaDoCodigo(edtNumbem, &qryBens, QStringLiteral("NUMBEM"),
                                         {QString::fromUtf8("DESRESBEM\t40\tDescrição"), QString::fromUtf8("NUMBEM\t8\tNúmero")}, this,
                                         QStringLiteral("cbxNumbem"));
    auto *linhaBem = new QHBoxLayout;
    linhaBem->addWidget(edtNumbem);
    linhaBem->addWidget(cbxNumbem, 1);
    campos->addRow(QStringLiteral("Bem"), linhaBem);
    coluna->addLayout(campos);
    grdVigencias = Grade(this, "grdVigencias", fonte_, colunas);
    coluna->addWidget(grdVigencias, 1);
    // leaving the number, or the lookup with another asset picked, shows that asset's rows
    const auto trocarDeBem = [this](QObject *) {
        // The query's parameter remembers which asset is shown. Leaving the box with the same
        // number therefore does not reopen the rows, and the grid keeps its position.
        if (numeroDigitado() != qryVigencias->paramByName(QStringLiteral("NUMBEM")).value().toInt())
            ExecutarProtegido(this, QStringLiteral("TEdicaoVigenciasDoBem::edtNumbemChange"), [this] { edtNumbemChange(); });
    };
    edtNumbem->OnExit.set(trocarDeBem);
    cbxNumbem->OnExit.set(trocarDeBem);
    // 0 stands for no asset chosen. The parameter needs a value before the first opening, and the
    // exit handlers compare with it from then on.
    qryVigencias->paramByName(QStringLiteral("NUMBEM")).setValue(0);
    qryVigencias->open();
    resize(460, 300);
    InicializarCustomizacao();
}

// The grid and the lookup are deleted by hand because Qt would delete them only in the base
// destructor, after the datasets they show are gone.
TEdicaoVigenciasDoBem::~TEdicaoVigenciasDoBem()
{
    delete grdVigencias;
    grdVigencias = nullptr;
    delete cbxNumbem;
    cbxNumbem = nullptr;
    // Members are destroyed in reverse order of declaration, so the two registers would go before
    // qryVigencias, whose lookup fields point to them. Resetting it here keeps them alive until it
    // is gone.
    qryVigencias.reset();
    delete fonte_;
}

// Empty text, letters or a number too large for an int give 0, the value the window starts with,
// so clearing the box goes back to no asset.
int TEdicaoVigenciasDoBem::numeroDigitado() const
{
    bool ok = false;
    const int n = edtNumbem->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A row still being edited is posted before the close, which goes through the beforePost check. If
// that throws, the close is not reached and the rows shown stay open.
void TEdicaoVigenciasDoBem::edtNumbemChange()
{
    if (qryVigencias->isEditing())
        qryVigencias->post();
    qryVigencias->close();
    qryVigencias->paramByName(QStringLiteral("NUMBEM")).setValue(numeroDigitado());
    qryVigencias->open();
}

// Enter reopens the rows even for an unchanged number, so it also serves to read them again.
// Moving to the grid then fires the box's exit handler, which finds the parameter already equal
// and does nothing. If the reopening throws, the focus stays in the box. Returning true consumes
// the key; every other event goes to the base class.
bool TEdicaoVigenciasDoBem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtNumbem && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ExecutarProtegido(this, QStringLiteral("TEdicaoVigenciasDoBem::edtNumbemKeyPress"), [this] {
                edtNumbemChange();
                grdVigencias->setFocus();
            });
            return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

// Built like the window per asset but without a number to choose: the query has no parameter, so
// all the rows are opened at once.
TEdicaoReducaoAtivo::TEdicaoReducaoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoReducaoAtivo"));
    setWindowTitle(QString::fromUtf8("Redução da taxa de depreciação: Edição"));
    dataSaldo_ = assets::LerDataSaldoAtivo();
    qryReducao = std::make_unique<db::Dataset>(QStringLiteral("qryReducao"));
    qryReducao->setConnection(&ModuloDados->Empresa);
    qryReducao->setSql(QStringLiteral("select * from REDTXDEP order by datini"));
    ModuloDados->LigarDataSet(*qryReducao);
    // A reduction changes the rate of every asset from its start: a closed month keeps its own.
    qryReducao->beforePost.set([this](db::Dataset &d) {
        // A null DATINI becomes a null date, which the check lets through.
        const db::Field &data = d.fieldByName(QStringLiteral("DATINI"));
        assets::VerificarVigencia(data.isNull() ? QDate() : data.asDateTime().date(), dataSaldo_);
    });
    fonte_ = new db::DataSource(qryReducao.get());
    auto *coluna = new QVBoxLayout(this);
    grdReducao = Grade(this, "grdReducao", fonte_,
                       {QString::fromUtf8("DATINI\t12\tInício da vigência"), QString::fromUtf8("PERCRED\t12\tRedução (%)")});
    coluna->addWidget(grdReducao, 1);
    qryReducao->open();
    resize(360, 260);
    InicializarCustomizacao();
}

// The grid goes before the source it reads through. qryReducao is a member and is destroyed after
// this body, so both are gone by then.
TEdicaoReducaoAtivo::~TEdicaoReducaoAtivo()
{
    delete grdReducao;
    grdReducao = nullptr;
    delete fonte_;
}

// None of these columns is a description, so the window leaves the cost centre and place registers
// closed.
void AbrirEdicaoTaxasDeDepreciacao(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoVigenciasDoBem(ui::mainWindow(), std::move(solicitante), QStringLiteral("EdicaoTaxasDeDepreciacao"),
                                          QString::fromUtf8("Taxas de depreciação"), QStringLiteral("txdepbem"),
                                          {QString::fromUtf8("Data\t12\tInício da vigência"),
                                           QString::fromUtf8("Taxa\t12\tTaxa de depreciação (%)")}));
}

// The two description columns make the constructor open both registers and add a lookup field for
// each.
void AbrirEdicaoContaccBens(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoVigenciasDoBem(ui::mainWindow(), std::move(solicitante), QStringLiteral("EdicaoContaccBens"),
                                          QString::fromUtf8("Manuteção de centros de custo e locais por bens"),
                                          QStringLiteral("BensContacc"),
                                          {QString::fromUtf8("Data\t12\tInício da vigência"), QStringLiteral("Contacc\t16\tCentro de Custo"),
                                           QString::fromUtf8("A09_DESCST\t30\tDescrição\tT"), QStringLiteral("Local\t6\tLocal"),
                                           QString::fromUtf8("DESCLOC\t30\tDescrição do local\tT")}));
}

void AbrirEdicaoReducaoAtivo(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoReducaoAtivo(ui::mainWindow(), std::move(solicitante)));
}
