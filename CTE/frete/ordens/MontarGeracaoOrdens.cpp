/*
 * Lists the loading orders of one sender that have no document number yet, lets the operator mark
 * some and passes the marked ones to the billing routine. Both windows are one class driven by a
 * TipoDaGeracao row, which supplies the tables, titles and question dialog. Pesquisar rebuilds the
 * SQL from the sender, the period, the filter and the sort column, reopens the list and restarts
 * the totals. Marking a row then moves its value between Marcado and NaoMarcado, with lendo_
 * holding that handler off while the list is being opened. btnAplicarClick asks for the operation,
 * collects the marks, bills them and searches again when a document results.
 */
#include "CTE/frete/ordens/MontarGeracaoOrdens.h"

#include "CTE/frete/geracao/FaturamentoDasOrdens.h"
#include "CTE/frete/EditorDaGeracao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/faturas/FaturamentoTerceirizado.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSemFiltroDasOrdens = QString::fromUtf8("Não há nenhum filtro definido");
}

namespace frete {

// The window keeps a reference to this row, not a copy, so the row has to outlive every window; a
// function-local static does that. The initialisers follow the field order of TipoDaGeracao, so a
// new field there must be added in both rows.
const TipoDaGeracao &GeracaoDeConhecimento()
{
    static const TipoDaGeracao t{"Geração de Conhecimento de Transporte - Ordem de carregamento", &OrdensIntermunicipais, false,
                                 "Geração de Conhecimento de Transporte: Listagem", "OrdCarregamentoCTit"};
    return t;
}

// Here PedeServico is true, which makes the window build and read TPedeServico instead of
// TPedeDadosGeracaoCT.
const TipoDaGeracao &GeracaoDeNotaDeServico()
{
    static const TipoDaGeracao t{"Geração de Nota Fiscal de Serviço", &OrdensMunicipais, true, "Geração de Nota Fiscal de Serviço: Prévia",
                                 "OrdCarregamentoNFSit"};
    return t;
}

// Builds the statement as numbered slots that Pesquisar can overwrite by index. As returned it
// lists nothing, because slot 20 asks for order -1; AbrirVazia relies on that to get the columns
// without rows.
QStringList SqlDasOrdens(const QString &tabela)
{
    // Slots 5 to 19 stay blank and are harmless in the SQL. An extra line belongs in one of them;
    // inserting a line would shift 20 and 21, and Pesquisar would replace the wrong text.
    QStringList l(22);
    l[0] = QStringLiteral("select * from (");
    // every row starts unmarked; the marks live in the list only
    l[1] = QString::fromUtf8("select 0 as Marca, o.Numord as Ordem, o.[Emissão] as [Emissão], o.Remetente as [Nº remetente], "
                             "r.NOMECAD as Remetente, o.[Destinatário] as [Nº destinatário], d.NOMECAD as [Destinatário], "
                             "o.[Observações] as [Observações], o.Valor as [Valor total]");
    // Inner joins on both parties mean that an order whose sender or recipient has no CADASTRO row
    // is not listed.
    l[2] = QStringLiteral("from %1 o inner join CADASTRO r on r.NUMCAD = o.Remetente inner join CADASTRO d on d.NUMCAD = o.[Destinatário]")
               .arg(tabela);
    // the period's last day whole
    l[3] = QString::fromUtf8("where o.Numint is null and o.[Emissão] >= :DATAINI and o.[Emissão] < :DATAFIN and o.Remetente = :REMETENTE");
    // Closing the select as a derived table lets the filter and the order use the list's own
    // column names, such as [Valor total], instead of the table's.
    l[4] = QStringLiteral(") t");
    l[20] = QStringLiteral("where Ordem=-1 /*Posição 20*/");
    l[21] = QString::fromUtf8("ORDER BY [Emissão]");
    return l;
}

// The column is matched without regard to case or outer spaces, and the SQL takes the spelling
// found in the list, so text that is not a list column never reaches the statement. With "valor
// total " the result is "ORDER BY [Valor total],[Emissão]"; with an empty or unknown name, or the
// issue date itself, it is "ORDER BY [Emissão]".
QString OrdemDasOrdens(const QString &coluna, const QStringList &colunasDaLista)
{
    // The issue date is excluded from the match because it is already the second key and would
    // otherwise appear twice in the ORDER BY.
    for (const QString &c : colunasDaLista)
        if (c.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0 && c.compare(QString::fromUtf8("Emissão"), Qt::CaseInsensitive) != 0)
            return QString::fromUtf8("ORDER BY [%1],[Emissão]").arg(c);
    return QString::fromUtf8("ORDER BY [Emissão]");
}

}

TPedeDadosGeracaoCT::TPedeDadosGeracaoCT(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeDadosGeracaoCT"));
    setWindowTitle(QStringLiteral("Dados do Conhecimento de Transporte a gerar"));
    auto *g = new QGridLayout(this);
    auto *rotulo = new QLabel(QString::fromUtf8("Operação"), this);
    // typed as a code or picked from the operations in use
    auto *operacao = new TEdicao(this);
    edtOperacao = operacao;
    edtOperacao->setObjectName(QStringLiteral("edtOperacao"));
    cbxOperacao = ListaDasOperacoes(this, operacao, qryOperacoes_);
    rotulo->setBuddy(edtOperacao);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(edtOperacao, 0, 1);
    g->addWidget(cbxOperacao, 0, 2, 1, 2);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnDepois = new QPushButton(QStringLiteral("Informar depois"), this);
    g->addWidget(btnOK, 1, 1);
    g->addWidget(btnCancelar, 1, 2);
    g->addWidget(btnDepois, 1, 3);
    // A refused check leaves the dialog open with what was typed; done() runs only when btnOKClick
    // accepts.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOKClick())
            done(int(ui::ModalResult::Ok));
    });
    // Ignore is a result of its own so that btnAplicarClick can go on without an operation, while
    // Cancel stops the generation. No field is checked on this way out.
    connect(btnDepois, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ignore)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

// Qt deletes child widgets in the base destructor, after the members are gone, so without this
// delete the lookup would outlive qryOperacoes_.
TPedeDadosGeracaoCT::~TPedeDadosGeracaoCT()
{
    // the lookup goes before the list it shows
    delete cbxOperacao;
}

// Returns whether the dialog may close with OK. Spaces alone count as empty; whether the operation
// exists is not checked here.
bool TPedeDadosGeracaoCT::btnOKClick()
{
    if (edtOperacao->text().trimmed().isEmpty()) {
        MensagemErro(QString::fromUtf8("Todos os dados do conhecimento de transporte a ser gerado devem ser informados"));
        return false;
    }
    return true;
}

// Builds the window for one row of the table; tipo must stay alive as long as the window does.
// Without ModuloDados the queries simply get no connection.
TMontarGeracaoOrdens::TMontarGeracaoOrdens(const frete::TipoDaGeracao &tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), Tipo(tipo)
{
    const QString tabela = QString::fromUtf8(tipo.Ordens().Tabela);
    setObjectName(tipo.PedeServico ? QStringLiteral("MontarGeracaoNotaFiscalServico") : QStringLiteral("MontarGeracaoConhecimentoTransporte"));
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    if (ModuloDados)
        qryOrdemCarregamento.setConnection(&ModuloDados->Empresa);
    // Marks are edits to the local rows. Batch mode keeps posted rows in memory, and nothing in
    // this class applies them to the database.
    qryOrdemCarregamento.setLockType(db::LockType::BatchOptimistic);
    qryOrdemCarregamento.setSql(frete::SqlDasOrdens(tabela));
    qryOrdemCarregamento.afterOpen.chain([this](db::Dataset &d) {
        // Keeps the two totals in step with the check boxes, without rereading the list.
        d.fieldByName(QStringLiteral("Marca")).onChange.chain([this](db::Field &f) {
            // Opening the list is not the operator marking something, so changes seen while lendo_
            // is set must not touch the totals.
            if (lendo_ || qryOrdemCarregamento.isEmpty())
                return;
            const double valor = qryOrdemCarregamento.fieldByName(QStringLiteral("Valor total")).asFloat();
            const bool marcado = f.asInteger() == 1;
            // The value leaves one total and enters the other, so their sum stays the list's
            // total. With 500 unmarked, marking an order of 150 gives 150 marked and 350 unmarked;
            // unmarking it returns to 0 and 500. This holds only if the handler runs once for each
            // real change.
            Marcado += marcado ? valor : -valor;
            NaoMarcado += marcado ? -valor : valor;
            btnAplicar->setEnabled(true);
            MostrarTotais();
        });
    });

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *lblRemetente = new QLabel(QStringLiteral("Remetente"), this);
    edtRemetente = new QLineEdit(this);
    edtRemetente->setObjectName(QStringLiteral("edtRemetente"));
    lblRemetente->setBuddy(edtRemetente);
    topo->addWidget(lblRemetente);
    topo->addWidget(edtRemetente);
    // Makes a labelled date field, adds it to the top row and returns it, so both ends of the
    // period are built alike.
    const auto data = [this, topo](const char *nome, const char *rotulo) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        auto *d = new TCampoDeData(this);
        d->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(d);
        topo->addWidget(l);
        topo->addWidget(d);
        return d;
    };
    edtDe = data("edtDe", "De:");
    edtAte = data("edtAte", "Até:");
    // The period starts as today by the server's date; the workstation's clock is used only when
    // there is no data module.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    memFiltro = frete::CriarMemoDoFiltro(this, kSemFiltroDasOrdens);
    // The filter works on the same dataset as the list and receives AbrirVazia as its way to open
    // it when no search has been made yet.
    filtroDaLista_ = {memFiltro, kSemFiltroDasOrdens, &qryOrdemCarregamento, [this] { AbrirVazia(); }};
    topo->addWidget(memFiltro, 1);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    topo->addWidget(btnFiltrar);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    raiz->addLayout(topo);
    grdOrdemCarregamento = new TGradeEdicao(this);
    grdOrdemCarregamento->setObjectName(QStringLiteral("grdOrdemCarregamento"));
    grdOrdemCarregamento->setTitleButtons(true);
    grdOrdemCarregamento->setDataSource(&dtsOrdemCarregamento);
    grdOrdemCarregamento->setSelected({QStringLiteral("Marca\t5\tMarca"), QStringLiteral("Ordem\t8\tOrdem"), QStringLiteral("Valor total\t10\tValor"),
                                       QString::fromUtf8("Emissão\t10\tEmissão"), QString::fromUtf8("Nº remetente\t8\tNº remetente"),
                                       QStringLiteral("Remetente\t25\tRemetente"), QString::fromUtf8("Nº destinatário\t8\tNº destinatário"),
                                       QString::fromUtf8("Destinatário\t25\tDestinatário"), QString::fromUtf8("Observações\t30\tObservações")});
    // Checked is stored as 1 and unchecked as 0, the values that the change handler and
    // OrdensMarcadas test.
    grdOrdemCarregamento->setControlType({QStringLiteral("Marca;CheckBox;1;0")});
    raiz->addWidget(grdOrdemCarregamento, 2);
    if (ModuloDados)
        qryOrdemCarregamentoit.setConnection(&ModuloDados->Empresa);
    qryOrdemCarregamentoit.setLockType(db::LockType::ReadOnly);
    // The :Ordem parameter bears the name of the list's Ordem column, which is how the master
    // source ties these lines to the current order. Renaming the alias in SqlDasOrdens means
    // renaming the parameter too.
    qryOrdemCarregamentoit.setSql(QStringLiteral("select i.Numord, i.Numref, r.Ident, i.Valor, i.Data, i.Id_item from %1 i "
                                                 "inner join REF r on r.NUMREF = i.Numref where i.Numord = :Ordem order by i.Id_item")
                                      .arg(QString::fromLatin1(tipo.Itens)));
    qryOrdemCarregamentoit.setMasterSource(&dtsOrdemCarregamento);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setDataSource(&dtsOrdemCarregamentoit);
    grdItens->setSelected({QStringLiteral("Data\t10\tData\tT"), QString::fromUtf8("Numref\t8\tServiço\tT"),
                           QString::fromUtf8("Ident\t30\tIdentificação\tT"), QStringLiteral("Valor\t10\tValor\tT")});
    raiz->addWidget(grdItens, 1);
    auto *base = new QHBoxLayout;
    Totais = frete::CriarTotaisDasMarcas(this, base);
    base->addStretch();
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnAplicar = new QPushButton(QStringLiteral("Gerar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    // Generating becomes possible with the first mark changed after a search.
    btnAplicar->setEnabled(false);
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnListar);
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(860, 560);
    // One dialog is created and the other pointer stays null, so code that uses either must test
    // Tipo.PedeServico first. The dialog lives as long as the window and is reused for each
    // generation.
    if (tipo.PedeServico)
        PedeServico = new TPedeServico(this);
    else
        PedeDados = new TPedeDadosGeracaoCT(this);
    MostrarTotais();

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoConhecimentoTransporte::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoConhecimentoTransporte::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoConhecimentoTransporte::btnFiltrarClick"), [this] { filtroDaLista_.Editar(); }));
    connect(btnListar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarGeracaoConhecimentoTransporte::btnListarAprovadosClick"), [this] {
                filtroDaLista_.Listar(QString::fromUtf8(Tipo.TituloDaListagem));
            }));
    connect(grdOrdemCarregamento, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        // The field's name is copied into the capture because Pesquisar closes the dataset the
        // field belongs to. The wrapped call is run at once by the final parentheses.
        if (f)
            Protegido(this, QStringLiteral("TMontarGeracaoConhecimentoTransporte::grdOrdemCarregamentoTitleButtonClick"),
                      [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Called once the filter and the date fields exist, since it is given all of them along with
    // the sort column.
    frete::GuardarFiltroOrdemEPeriodo(Memoria, filtroDaLista_, ordem_, edtDe, edtAte);
    InicializarCustomizacao();
    btnPesquisar->setFocus();
}

// The grids are children and are destroyed by the base class after the datasets and data sources,
// which are members. Detaching them first keeps them from reaching a source that no longer exists.
TMontarGeracaoOrdens::~TMontarGeracaoOrdens()
{
    grdItens->setDataSource(nullptr);
    grdOrdemCarregamento->setDataSource(nullptr);
}

// Opens the list with its columns and no rows, so that the filter and the sort have column names
// to work with. A list already open is left as it is, with its rows and marks.
void TMontarGeracaoOrdens::AbrirVazia()
{
    if (qryOrdemCarregamento.isActive())
        return;
    TValorTemporario<bool> lendo(lendo_, true);
    // the design's line: the columns, nothing listed
    qryOrdemCarregamento.setSql(frete::SqlDasOrdens(QString::fromUtf8(Tipo.Ordens().Tabela)));
    // Start and end are the same instant, and the statement asks for dates from the start up to
    // but not including the end, so the range is empty as well.
    qryOrdemCarregamento.paramByName(QStringLiteral("DATAINI")).setValue(QDate(2000, 1, 1).startOfDay());
    qryOrdemCarregamento.paramByName(QStringLiteral("DATAFIN")).setValue(QDate(2000, 1, 1).startOfDay());
    qryOrdemCarregamento.paramByName(QStringLiteral("REMETENTE")).setValue(0);
    qryOrdemCarregamento.open();
}

void TMontarGeracaoOrdens::MostrarTotais()
{
    Totais.Mostrar(NaoMarcado, Marcado);
}

// Runs the search and restarts the totals. The sender is mandatory: text that is not a number, or
// 0, stops here with the current list untouched.
void TMontarGeracaoOrdens::Pesquisar(const QString &coluna)
{
    bool ok = false;
    const qint64 remetente = edtRemetente->text().trimmed().toLongLong(&ok);
    if (!ok || remetente == 0) {
        MensagemErro(QStringLiteral("O remetente deve ser definido"));
        return;
    }
    {
        // The block ends the hourglass and the lendo_ guard before the "nothing found" message
        // opens below.
        TAmpulheta ampulheta;
        // Column names can be read only from an open list, so the first search opens the empty one
        // before asking for them.
        AbrirVazia();
        TValorTemporario<bool> lendo(lendo_, true);
        const QStringList colunas = frete::ColunasDaLista(qryOrdemCarregamento);
        const QString condicao = filtroDaLista_.Condicao();
        // Resolved into a copy before anything is changed, since coluna may be a reference to
        // ordem_ itself.
        const QString campo = frete::ColunaDaLista(coluna, colunas);
        // The lines close before their master and reopen after it, so they are not refreshed
        // against a list that is being replaced or walked for the sum.
        qryOrdemCarregamentoit.close();
        qryOrdemCarregamento.close();
        QStringList sql = frete::SqlDasOrdens(QString::fromUtf8(Tipo.Ordens().Tabela));
        // With no condition the slot is blanked, which also removes the "Ordem=-1" that keeps the
        // list empty.
        sql[20] = condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao;
        sql[21] = frete::OrdemDasOrdens(campo, colunas);
        qryOrdemCarregamento.setSql(sql);
        qryOrdemCarregamento.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
        // The end is the midnight after the last day: a period of 1 to 31 March asks for dates
        // before 1 April 00:00, so an order issued on the 31st at 18:00 is included.
        qryOrdemCarregamento.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
        qryOrdemCarregamento.paramByName(QStringLiteral("REMETENTE")).setValue(remetente);
        qryOrdemCarregamento.open();
        // Stored after the open, so a search that throws does not replace the last order that
        // worked.
        ordem_ = campo;
        frete::PintarTitulosDaOrdem(*grdOrdemCarregamento->datasetModel(), campo.isEmpty() ? QString::fromUtf8("Emissão") : campo);
        Marcado = 0;
        NaoMarcado = 0;
        // Every row arrives unmarked, so the whole sum starts in NaoMarcado and Marcado starts at
        // 0.
        for (qryOrdemCarregamento.first(); !qryOrdemCarregamento.eof(); qryOrdemCarregamento.next())
            NaoMarcado += qryOrdemCarregamento.fieldByName(QStringLiteral("Valor total")).asFloat();
        qryOrdemCarregamento.first();
        qryOrdemCarregamentoit.open();
        MostrarTotais();
        btnAplicar->setEnabled(false);
    }
    if (qryOrdemCarregamento.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhuma ordem de carregamento foi encontrada"));
}

// Returns the marked order numbers in the order they are listed, or nothing when the list is
// closed or empty.
std::vector<qint64> TMontarGeracaoOrdens::OrdensMarcadas()
{
    std::vector<qint64> ordens;
    if (!qryOrdemCarregamento.isActive() || qryOrdemCarregamento.isEmpty())
        return ordens;
    // The last box clicked may still be an unposted edit; posting it keeps that mark from being
    // missed or lost when the cursor moves.
    if (qryOrdemCarregamento.state() != db::DatasetState::Browse)
        qryOrdemCarregamento.post();
    // The scan moves the cursor, so the operator's row is remembered and restored. btnAplicarClick
    // also reads the sender from the current row afterwards.
    const db::Bookmark marca = qryOrdemCarregamento.bookmark();
    for (qryOrdemCarregamento.first(); !qryOrdemCarregamento.eof(); qryOrdemCarregamento.next())
        if (qryOrdemCarregamento.fieldByName(QStringLiteral("Marca")).asInteger() == 1)
            ordens.push_back(qryOrdemCarregamento.fieldByName(QStringLiteral("Ordem")).value().toLongLong());
    qryOrdemCarregamento.gotoBookmark(marca);
    return ordens;
}

// Asks for the operation, bills the marked orders and refreshes the list. Any answer other than OK
// or Ignore ends it before anything is read from the list.
void TMontarGeracaoOrdens::btnAplicarClick()
{
    frete::PedidoDeFaturamento pedido;
    QWidget *pergunta = Tipo.PedeServico ? static_cast<QWidget *>(PedeServico) : static_cast<QWidget *>(PedeDados);
    if (Tipo.PedeServico)
        PedeServico->edtOperacao->setFocus();
    else
        PedeDados->edtOperacao->setFocus();
    const int r = ui::runModal(pergunta);
    // On Ignore, Operacao and Servico keep the defaults of PedidoDeFaturamento.
    if (r == int(ui::ModalResult::Ok)) {
        pedido.Operacao = Tipo.PedeServico ? PedeServico->Operacao() : PedeDados->edtOperacao->text().trimmed();
        pedido.Servico = Tipo.PedeServico ? PedeServico->Servico() : 0;
    } else if (r != int(ui::ModalResult::Ignore))
        return;
    pedido.Ordens = OrdensMarcadas();
    // every mark taken back still opens the editor, at 0: the operator cancels it or bills by hand
    if (qryOrdemCarregamento.isActive() && !qryOrdemCarregamento.isEmpty())
        pedido.Remetente = qryOrdemCarregamento.fieldByName(QString::fromUtf8("Nº remetente")).value().toLongLong();
    const qint64 numint = frete::FaturarOrdens(Tipo.Ordens(), pedido, frete::MostrarEditorDaGeracao);
    // A positive number means a document came out of the editor. Searching again drops the orders
    // now linked to it, because the list takes only those with a null Numint; otherwise the list
    // and its marks stay for another try.
    if (numint > 0)
        Pesquisar();
}

namespace frete {

namespace {
// Shared by both entry points. The window is created on the heap and deletes itself when closed,
// so no caller may keep a pointer to it.
void abrir(const TipoDaGeracao &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TMontarGeracaoOrdens(tipo, ui::mainWindow(), std::move(solicitante));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}
}

void AbrirMontarGeracaoConhecimentoTransporte(std::unique_ptr<TSolicitante> solicitante)
{
    abrir(GeracaoDeConhecimento(), std::move(solicitante));
}

void AbrirMontarGeracaoNotaFiscalServico(std::unique_ptr<TSolicitante> solicitante)
{
    abrir(GeracaoDeNotaDeServico(), std::move(solicitante));
}

}
