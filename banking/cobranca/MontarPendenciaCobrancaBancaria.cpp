/*
 * Lists the receivables of one account that were sent to the bank and are still open, and lets the
 * operator release selected ones for a new remittance. Pesquisar checks the account and date, asks
 * before dropping unapplied marks and hands over to Abrir, which builds the statement from the
 * filter and refills the dataset behind the grid. btnAplicarClick walks that same dataset, passes
 * the selected rows with their listed values to LiberarPendenciasDeCobranca and calls Abrir again.
 * The enabled state of btnAplicar doubles as the flag for marks not yet applied.
 */
#include "banking/cobranca/MontarPendenciaCobrancaBancaria.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "banking/cobranca/RemessaDeCobranca.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The inner select fixes what counts as pending and names the columns. The operator's condition
// goes on the outer select, so it can use those names, and an "or" in it picks among pending rows
// without widening the inner conditions. In Documento, coalesce keeps one null part from making
// the whole text null, and str pads the number to eight places: 123 gets five spaces in front.
QString SqlDasPendenciasDeCobranca(const QString &condicao, const QString &ordem)
{
    // A blank order and "Vencimento" share one clause, so that column is not named twice. Another
    // one, say "Valor", gives order by [Valor], [Vencimento], Chave.
    const QString coluna = ordem.trimmed();
    return QString::fromUtf8(
               "select * from (\n"
               "select f.Chave as Chave, f.Tabela as Tabela, f.DATAVENC as Vencimento, f.DATAEMI as [Emissão], "
               "f.CODDOC as [Código do documento], f.NUMDOC as [Número do documento], f.SERDOC as [Série do documento], "
               "ltrim(coalesce(rtrim(f.CODDOC), '') + ' ' + coalesce(str(f.NUMDOC, 8, 0), '') + ' ' + coalesce(rtrim(f.SERDOC), '')) as Documento, "
               "f.Valor as Valor, f.Ctrlbolprg as [Enviado em], f.sitpgto as Sitpgto, f.[Conta Para Cobrança] as [Conta Para Cobrança], "
               "f.HISTORICO as Historico, f.SITIMP as Impresso, f.Ctrlbolprg as [Data do envio], f.Numcad as Cliente, f.NUMINT as Interno, "
               "coalesce(vc.NumeroCarteira, dr.NumeroCarteira) as [Número da carteira], cad.NOMECAD as [Nome do cliente]\n"
               "from DOCFINO f left join DOCRECVC vc on vc.Id = f.Chave and f.Tabela = 'DOCRECVC' "
               "left join DOCREC dr on dr.NUMINT = f.Chave and f.Tabela = 'DOCREC' left join CADASTRO cad on cad.NUMCAD = f.Numcad\n"
               "where f.fluxo = '+' and f.sitpgto = 'P' and f.Valor > 0 and f.Tabela in ('DOCREC', 'DOCRECVC') "
               "and f.Ctrlbolprg <= :DATA and f.[Conta Para Cobrança] = :CONTA\n"
               ") t\n")
        + (condicao.trimmed().isEmpty() ? QString() : QStringLiteral("where ") + condicao + u'\n')
        + (coluna.isEmpty() || coluna == u"Vencimento" ? QStringLiteral("order by [Vencimento], Chave")
                                                        : QStringLiteral("order by [%1], [Vencimento], Chave").arg(coluna));
}

// Builds the controls and wires the buttons; no search runs yet. fonte_ takes a pointer to the
// dataset, so documentos_ must stay declared before it in the class, because members are
// initialised in declaration order.
TMontarPendenciaCobrancaBancaria::TMontarPendenciaCobrancaBancaria(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), documentos_(std::make_unique<db::Dataset>(QStringLiteral("qryDocfinO"))),
      fonte_(std::make_unique<db::DataSource>(documentos_.get()))
{
    setObjectName(QStringLiteral("MontarPendenciaCobrancaBancaria"));
    setWindowTitle(QString::fromUtf8("Cobrança bancária: Pendências"));
    // The list is for reading; a release is written by LiberarPendenciasDeCobranca with its own
    // updates.
    documentos_->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        documentos_->setConnection(&ModuloDados->Empresa);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *dados = new QFormLayout;
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaximumWidth(90);
    dados->addRow(QStringLiteral("Conta:"), edtConta);
    edtData = new QDateEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    // Starts at the day before the server's date: on 10 March it proposes 9 March. Without the
    // data module the local clock is used.
    edtData->setDate((ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()).addDays(-1));
    dados->addRow(QString::fromUtf8("Recebimentos não quitados enviados até:"), edtData);
    topo->addLayout(dados);
    auto *botoes = new QVBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnFiltrar);
    botoes->addWidget(btnListar);
    topo->addLayout(botoes);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    // The operator cannot type here; the text accepted in the filter dialog is copied into it.
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(70);
    topo->addWidget(memFiltro, 1);
    layout->addLayout(topo);

    grdDocfinO = new ui::DatasetGrid(this);
    grdDocfinO->setObjectName(QStringLiteral("grdDocfinO"));
    grdDocfinO->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocfinO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a row is marked for a new sending by selecting it
    grdDocfinO->setMultiSelect(true);
    grdDocfinO->setUseDatasetFields(false);
    // Each entry is a field name, a number and a title, parted by tabs. The name has to match a
    // column alias of SqlDasPendenciasDeCobranca, so renaming an alias there means changing it
    // here too.
    grdDocfinO->setSelected({QStringLiteral("Data do envio\t16\tData do envio"), QStringLiteral("Vencimento\t10\tVencimento"),
                             QStringLiteral("Documento\t15\tDocumento"), QString::fromUtf8("Interno\t8\tNº interno"),
                             QString::fromUtf8("Emissão\t10\tEmissão"), QStringLiteral("Valor\t12\tValor"), QStringLiteral("Cliente\t8\tCliente"),
                             QStringLiteral("Nome do cliente\t30\tNome do cliente"), QString::fromUtf8("Número da carteira\t4\tCarteira"),
                             QString::fromUtf8("Historico\t40\tHistórico")});
    grdDocfinO->setDataSource(fonte_.get());
    layout->addWidget(grdDocfinO, 1);
    auto *baixo = new QHBoxLayout;
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnAplicar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addStretch();
    baixo->addWidget(btnAplicar);
    baixo->addWidget(btnFechar);
    layout->addLayout(baixo);
    resize(900, 500);

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarPendenciaCobrancaBancaria::btnPesquisarClick"), [this] { Pesquisar(); }));
    // the list as it stands, for the collection department to check against the bank
    connect(btnListar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarPendenciaCobrancaBancaria::btnListarClick"), [this] {
                if (!documentos_->isActive())
                    throw EErro(QString::fromUtf8("Não foi realizada nenhuma pesquisa"));
                ImprimirLista(QString::fromUtf8("Cobrança bancária: Pendências"), *documentos_);
            }));
    connect(btnFiltrar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarPendenciaCobrancaBancaria::btnFiltrarClick"), [this] {
                QString filtro = memFiltro->toPlainText();
                // Before a search there are no columns to filter on. The condition 1 = 0 opens the
                // statement with its columns and no rows, and the date and account merely fill the
                // two parameters.
                if (!documentos_->isActive()) {
                    documentos_->setSql(SqlDasPendenciasDeCobranca(QStringLiteral("1 = 0")));
                    documentos_->paramByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
                    documentos_->paramByName(QStringLiteral("CONTA")).setValue(0);
                    documentos_->open();
                }
                TFiltroEdicao dialogo(this, nullptr, filtro, *documentos_);
                // The dialog works on the local copy, so cancelling leaves the filter shown in the
                // window as it was.
                if (dialogo.exec() == QDialog::Accepted)
                    memFiltro->setPlainText(filtro);
            }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarPendenciaCobrancaBancaria::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { Fechar(); });
    // Any change of selection over a filled list enables the button, deselecting included. Abrir
    // has to allow for this when it clears the selection itself.
    connect(grdDocfinO->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (documentos_->isActive() && !documentos_->isEmpty())
            btnAplicar->setEnabled(true);
    });
    InicializarCustomizacao();
    edtConta->setFocus();
}

// The grid is a child widget, destroyed by the base class after this class's members are gone. It
// is detached here, while the data source and dataset still exist.
TMontarPendenciaCobrancaBancaria::~TMontarPendenciaCobrancaBancaria() { grdDocfinO->setDataSource(nullptr); }

// Validates what Abrir takes for granted, so it is the entry for a search asked by the operator.
void TMontarPendenciaCobrancaBancaria::Pesquisar()
{
    bool ok = false;
    const int conta = edtConta->text().trimmed().toInt(&ok);
    // Text that is not a whole number, an empty box and a plain 0 all end in the same message.
    if (!ok || conta == 0) {
        MensagemErro(QStringLiteral("A conta corrente deve ser informada"));
        return;
    }
    if (!edtData->date().isValid()) {
        MensagemErro(QStringLiteral("A data deve ser informada"));
        return;
    }
    // An enabled btnAplicar over an open list means the selection was touched since the last load.
    // Any answer other than 6 keeps the list and its marks.
    if (documentos_->isActive() && btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("Fazendo nova pesquisa as alterações feitas por você serão perdidas, é necessário aplicar "
                                              "para confirmá-las. Fazer nova pesquisa ?"),
                            4) != 6)
        return;
    Abrir(true);
}

// Reads date, account and filter from the controls on each call, so the reload after a release
// uses what they hold at that moment.
void TMontarPendenciaCobrancaBancaria::Abrir(bool avisarVazia)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *documentos_;
    const QDateTime data(edtData->date(), QTime(0, 0));
    const int conta = edtConta->text().trimmed().toInt();
    const QString filtro = memFiltro->toPlainText().trimmed();
    QString condicao;
    if (!filtro.isEmpty()) {
        // MontarFiltroSQL is given the dataset along with the text, so one not yet open is first
        // opened empty to supply the columns.
        if (!d.isActive()) {
            d.setSql(SqlDasPendenciasDeCobranca(QStringLiteral("1 = 0")));
            d.paramByName(QStringLiteral("DATA")).setValue(data);
            d.paramByName(QStringLiteral("CONTA")).setValue(conta);
            d.open();
        }
        condicao = MontarFiltroSQL(filtro, d);
        // A filter that was filled in but yields no SQL lists nothing; left empty, the condition
        // would drop out of the statement and the whole pending list would appear as if it met the
        // filter.
        if (condicao.isEmpty())
            condicao = QStringLiteral("1 = 0");
    }
    // The dataset may be open from the last search or from the column lookup above; it is closed
    // before its statement is replaced.
    d.close();
    d.setSql(SqlDasPendenciasDeCobranca(condicao));
    d.paramByName(QStringLiteral("DATA")).setValue(data);
    d.paramByName(QStringLiteral("CONTA")).setValue(conta);
    d.open();
    if (grdDocfinO->selectionModel())
        grdDocfinO->clearSelection();
    // Must come after clearSelection: clearing marks over a filled list fires selectionChanged,
    // whose handler enables the button, and the fresh list would then look as if it had unapplied
    // marks.
    btnAplicar->setEnabled(false);
    // A search that finds nothing is worth a warning. After a release an empty list is a normal
    // result, so btnAplicarClick passes false.
    if (avisarVazia && d.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
}

void TMontarPendenciaCobrancaBancaria::btnAplicarClick()
{
    db::Dataset &d = *documentos_;
    if (!ModuloDados || !d.isActive())
        return;
    TAmpulheta ampulheta;
    std::vector<TDocumentoDaRemessa> documentos;
    // Taken once before the walk, so the loop compares against one fixed set of row numbers.
    const QList<int> marcadas = grdDocfinO->selectedRows();
    int linha = 0;
    // linha counts the records from 0 and is matched with the grid's row numbers, which relies on
    // the grid showing them in dataset order. With rows 0 and 2 selected, the first and third
    // records are collected.
    for (d.first(); !d.eof(); d.next(), ++linha) {
        if (!marcadas.contains(linha))
            continue;
        // The batch value, account and payment status go along as listed, not reread, since the
        // release compares them with the table to notice another user's change.
        documentos.push_back({d.fieldByName(QStringLiteral("Chave")).value().toLongLong(), true,
                              d.fieldByName(QStringLiteral("Data do envio")).value(),
                              d.fieldByName(QString::fromUtf8("Conta Para Cobrança")).value(), d.fieldByName(QStringLiteral("Sitpgto")).value(),
                              d.fieldByName(QStringLiteral("Tabela")).asString()});
    }
    // If one row fails its check this throws and nothing is released; the reload below is then not
    // reached, so the list and marks stay on screen.
    LiberarPendenciasDeCobranca(ModuloDados->Empresa, documentos);
    // read again: a released row is no longer pending here, and what is listed is what was seen
    Abrir(false);
}

void AbrirMontarPendenciaCobrancaBancaria(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarPendenciaCobrancaBancaria(ui::mainWindow(), std::move(solicitante)));
}
