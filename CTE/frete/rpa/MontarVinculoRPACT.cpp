/*
 * Links transport documents (DOCREC rows) to an RPA (a DOCPAG row of Tipo 'RPA') by filling in
 * their NumintRPA, or empties it again when Estornar is set; one window serves both directions.
 * Pesquisar loads the candidate documents into qryCT, where ticking Marca moves a row's value
 * between the two totals without touching the database. btnAplicarClick then gathers the ticked
 * rows and hands their numbers to VincularRPA, which updates them in one transaction. A search
 * must come before applying, because the RPA used is the one stored by the last search. While
 * lendo_ is true the code is opening or walking the list itself, and the handler that keeps the
 * totals stays quiet.
 */
#include "CTE/frete/rpa/MontarVinculoRPACT.h"

#include "CTE/frete/CodigoComLista.h"
#include "CTE/frete/ordens/MontarGeracaoOrdens.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace {
const QString kSemFiltroDoRPA = QString::fromUtf8("Não há nenhum filtro definido");
}

namespace frete {

// The %1 decides which RPAs are offered: "not exists" lists those no document points to yet, for
// linking, while plain "exists" lists those with at least one document, for the reversal.
QString SqlDosRPAs(bool estornar)
{
    return QStringLiteral("select c.NOMECAD + ' - ' + cast(p.NUMINT as varchar(10)) as RPA, p.FORNECEDOR, "
                          "ltrim(rtrim(rtrim(coalesce(p.CODDOC, '')) + ' ' + coalesce(cast(p.NUMDOC as varchar(10)), '') + ' ' + "
                          "rtrim(coalesce(p.SERDOC, '')))) as Documento, p.NUMINT, p.DATAEMI, p.VALORLCTO from DOCPAG p "
                          "left join CADASTRO c on c.NUMCAD = p.FORNECEDOR where p.Tipo = 'RPA' and %1 exists "
                          "(select 1 from DOCREC d where d.NumintRPA = p.NUMINT) order by c.NOMECAD, p.NUMINT")
        .arg(estornar ? QString() : QStringLiteral("not"));
}

// Builds the statement in 22 fixed slots so that callers can replace single ones: slot 20 is left
// empty for an outer WHERE and slot 21 holds the default order. The parameters depend on the
// arguments: DATAINI and DATAFIN are present in all cases, RPA just for the reversal, MOTORISTA
// just when linking with comMotorista true.
QStringList SqlDosDocumentosDoRPA(bool estornar, bool comMotorista)
{
    QStringList l(22);
    // The select is wrapped as a derived table so that the WHERE in slot 20 can use the aliases,
    // such as [Emissão] or Valor; SQL does not accept a select's own aliases in its own WHERE.
    l[0] = QStringLiteral("select * from (");
    // the marks start empty and live in the list only
    l[1] = QString::fromUtf8("select 0 as Marca, d.NUMINT as Interno, "
                             "ltrim(rtrim(rtrim(coalesce(d.CODDOC, '')) + ' ' + coalesce(cast(d.NUMDOC as varchar(10)), '') + ' ' + "
                             "rtrim(coalesce(d.SERDOC, '')))) as Documento, d.DATAEMI as [Emissão], "
                             "d.REMETENTE as [Nº remetente], r.NOMECAD as Remetente, d.DESTINAT as [Nº destinatário], t.NOMECAD as [Destinatário], "
                             "d.VALORLCTO as Valor");
    l[2] = QStringLiteral("from DOCREC d left join CADASTRO r on r.NUMCAD = d.REMETENTE left join CADASTRO t on t.NUMCAD = d.DESTINAT");
    // the period's last day whole
    l[3] = QString::fromUtf8("where d.Tipo in ('Conhecimento de transporte', 'Nota de Serviço') and d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIN");
    // The reversal takes the documents already tied to this RPA and ignores comMotorista. Linking
    // takes documents with no RPA, narrowed to one driver when the caller knows it.
    l[4] = estornar ? QStringLiteral("  and d.NumintRPA = :RPA")
                    : (comMotorista ? QStringLiteral("  and d.NumintRPA is null and d.CodMotorista = :MOTORISTA") : QStringLiteral("  and d.NumintRPA is null"));
    l[5] = QStringLiteral(") t");
    l[21] = QString::fromUtf8("ORDER BY [Emissão]");
    return l;
}

// All or nothing: an exception on any document leaves before the commit. An empty list just checks
// that the RPA exists and changes no row.
void VincularRPA(db::Connection &empresa, qint64 rpa, const std::vector<qint64> &documentos, bool estornar)
{
    db::TransactionGuard transacao(empresa);
    // the RPA as stored now
    if (db::firstRow(empresa, QStringLiteral("select NUMINT from DOCPAG where NUMINT = :R and Tipo = 'RPA'"), {{"R", rpa}}).isEmpty())
        throw EErro(QString::fromUtf8("O RPA %1 não foi encontrado").arg(rpa));
    for (qint64 n : documentos) {
        // The WHERE repeats the state the document had when listed, so the row count tells whether
        // it still holds. Linking document 501 to RPA 77 gives 1 row while its NumintRPA is null,
        // and 0 if another station has linked it meanwhile. A number appearing twice in the list
        // also fails, since the first update already changed the state the second one expects.
        const int linhas = estornar ? empresa.execute(QStringLiteral("update DOCREC set NumintRPA = null where NUMINT = :N and NumintRPA = :R"),
                                                      db::namedParams({{"N", n}, {"R", rpa}}))
                                    : empresa.execute(QStringLiteral("update DOCREC set NumintRPA = :R where NUMINT = :N and NumintRPA is null"),
                                                      db::namedParams({{"N", n}, {"R", rpa}}));
        if (linhas != 1)
            throw EErro(QString::fromUtf8("O documento %1 foi alterado por outra estação desde que foi listado; nada foi gravado").arg(n));
    }
    transacao.commit();
}

}

TMontarVinculoRPACT::TMontarVinculoRPACT(bool estornar, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), Estornar(estornar)
{
    setObjectName(estornar ? QStringLiteral("EstornoVinculoRPACT") : QStringLiteral("MontarVinculoRPACT"));
    setWindowTitle(estornar ? QString::fromUtf8("Estorno de vínculo RPA / Conhecimentos de transporte")
                            : QString::fromUtf8("Geração de vínculo RPA / Conhecimentos e NF de transporte"));
    // Without ModuloDados the window can still be built: the query gets no connection here and the
    // period starts from the local date instead of the server's.
    if (ModuloDados)
        qryCT.setConnection(&ModuloDados->Empresa);
    // Posted marks wait in the dataset's batch instead of going to the server. Marca is a constant
    // in the select, with no table column behind it to update.
    qryCT.setLockType(db::LockType::BatchOptimistic);
    // Marca comes from the statement, so its handler is attached once the list is open.
    qryCT.afterOpen.chain([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Marca")).onChange.chain([this](db::Field &f) {
            // Marks are not counted while the code itself is reading the list, and an empty list
            // has no current row to take Valor from.
            if (lendo_ || qryCT.isEmpty())
                return;
            const double valor = qryCT.fieldByName(QStringLiteral("Valor")).asFloat();
            const bool marcado = f.asInteger() == 1;
            // The totals are adjusted, not summed again, so their sum stays the same. With 300
            // unmarked and 0 marked, ticking a row of 100 gives 200 and 100; unticking it gives
            // 300 and 0 again.
            Marcado += marcado ? valor : -valor;
            NaoMarcado += marcado ? -valor : valor;
            btnAplicar->setEnabled(true);
            MostrarTotais();
        });
    });
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    // The tuples carry the addresses of the two members, so the loop creates both date fields
    // through them.
    for (auto [campo, nome, rotulo] : {std::tuple{&edtDe, "edtDe", "De:"}, std::tuple{&edtAte, "edtAte", "Até:"}}) {
        *campo = new TCampoDeData(this);
        (*campo)->setObjectName(QString::fromLatin1(nome));
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(*campo);
        topo->addWidget(l);
        topo->addWidget(*campo);
    }
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    // the RPA typed by its internal number or picked by its driver
    const frete::CodigoComLista rpa = frete::CriarCodigoComLista(
        this, "edtRPA",
        frete::SqlDosRPAs(estornar),
        QStringLiteral("NUMINT"),
        {QStringLiteral("RPA\t40\tMotorista - RPA"), QString::fromUtf8("FORNECEDOR\t8\tNº Autônomo"), QStringLiteral("Documento\t20\tDocumento"),
         QStringLiteral("NUMINT\t8\tInterno"), QString::fromUtf8("DATAEMI\t10\tEmissão"), QStringLiteral("VALORLCTO\t12\tValor")});
    edtRPA = rpa.Edicao;
    auto *l = new QLabel(QStringLiteral("RPA"), this);
    l->setBuddy(edtRPA);
    topo->addWidget(l);
    topo->addWidget(edtRPA);
    topo->addWidget(rpa.Lista);
    memFiltro = frete::CriarMemoDoFiltro(this, kSemFiltroDoRPA);
    // The callback gives the filter a way to open the list without rows when no search has been
    // made yet.
    filtroDaLista_ = {memFiltro, kSemFiltroDoRPA, &qryCT, [this] { AbrirVazia(); }};
    topo->addWidget(memFiltro, 1);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    topo->addWidget(btnFiltrar);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    raiz->addLayout(topo);
    grdCT = new TGradeEdicao(this);
    grdCT->setObjectName(QStringLiteral("grdCT"));
    grdCT->setDataSource(&dtsCT);
    grdCT->setTitleButtons(true);
    // The first part of each entry is an alias from SqlDosDocumentosDoRPA; renaming one there
    // means renaming it here and in the fieldByName calls.
    grdCT->setSelected({QStringLiteral("Marca\t5\tMarca"), QStringLiteral("Interno\t8\tInterno\tT"), QStringLiteral("Documento\t20\tDocumento\tT"),
                        QString::fromUtf8("Emissão\t10\tEmissão\tT"),
                        QString::fromUtf8("Nº remetente\t8\tNº remetente\tT"), QStringLiteral("Remetente\t25\tRemetente\tT"),
                        QString::fromUtf8("Nº destinatário\t8\tNº destinatário\tT"), QString::fromUtf8("Destinatário\t25\tDestinatário\tT"),
                        QStringLiteral("Valor\t10\tValor\tT")});
    // Ticked is 1 and unticked is 0, the values the change handler and btnAplicarClick test for.
    grdCT->setControlType({QStringLiteral("Marca;CheckBox;1;0")});
    raiz->addWidget(grdCT, 1);
    auto *base = new QHBoxLayout;
    Totais = frete::CriarTotaisDasMarcas(this, base);
    base->addStretch();
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnAplicar = new QPushButton(estornar ? QString::fromUtf8("Estornar vínculo") : QStringLiteral("Vincular"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnAplicar->setEnabled(false);
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnListar);
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(880, 480);
    MostrarTotais();
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarVinculoRPACT::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarVinculoRPACT::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnListar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarVinculoRPACT::btnListarClick"), [this] {
                if (!qryCT.isActive())
                    throw EErro(QString::fromUtf8("Nenhum documento de transporte foi encontrado"));
                ImprimirLista(Estornar ? QString::fromUtf8("Estorno de vínculo RPA / Conhecimento de transporte: Listagem")
                                       : QString::fromUtf8("Vínculo RPA / Conhecimento de transporte: Listagem"),
                              qryCT);
            }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnFiltrar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarVinculoRPACT::btnFiltrarClick"), [this] { filtroDaLista_.Editar(); }));
    connect(grdCT, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        // The field's name is copied into the lambda because Pesquisar closes the dataset that the
        // field belongs to.
        if (f)
            Protegido(this, QStringLiteral("TMontarVinculoRPACT::grdCTTitleButtonClick"), [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    // Has to follow the creation of the filter and of both date fields, which it receives.
    frete::GuardarFiltroOrdemEPeriodo(Memoria, filtroDaLista_, ordem_, edtDe, edtAte);
    InicializarCustomizacao();
    edtRPA->setFocus();
}

TMontarVinculoRPACT::~TMontarVinculoRPACT()
{
    // Qt deletes the child grid in the base class destructor, after this class's own members are
    // gone, so the grid must let go of the data source first.
    grdCT->setDataSource(nullptr);
}

void TMontarVinculoRPACT::MostrarTotais()
{
    Totais.Mostrar(NaoMarcado, Marcado);
}

// Opens the list with its columns but no rows; a list already open is left as it is, with its rows
// and marks.
void TMontarVinculoRPACT::AbrirVazia()
{
    // the filter's labels and the order's columns are the list's own fields
    if (qryCT.isActive())
        return;
    TValorTemporario<bool> lendo(lendo_, true);
    QStringList sql = frete::SqlDosDocumentosDoRPA(Estornar, false);
    sql[20] = QStringLiteral("where 1 = 0");
    qryCT.setSql(sql);
    qryCT.paramByName(QStringLiteral("DATAINI")).setValue(QDate(2000, 1, 1).startOfDay());
    qryCT.paramByName(QStringLiteral("DATAFIN")).setValue(QDate(2000, 1, 1).startOfDay());
    // RPA exists just in the reversal's statement, so it is looked up instead of assumed.
    // MOTORISTA cannot appear, because comMotorista is passed as false.
    if (db::Param *p = qryCT.params().find(QStringLiteral("RPA")))
        p->setValue(0);
    qryCT.open();
}

// The title click passes a column to order by; the button passes none. Searching again discards
// the marks made so far.
void TMontarVinculoRPACT::Pesquisar(const QString &coluna)
{
    bool ok = false;
    // Empty text, letters and 0 are refused here, before the current list is touched.
    const qint64 rpa = edtRPA->text().trimmed().toLongLong(&ok);
    if (!ok || rpa == 0) {
        MensagemErro(QStringLiteral("O RPA deve ser definido"));
        return;
    }
    {
        TAmpulheta ampulheta;
        // Must come first: the column names and the filter's condition read below depend on the
        // list's fields, which need an open dataset.
        AbrirVazia();
        TValorTemporario<bool> lendo(lendo_, true);
        // The RPA's FORNECEDOR is the driver whose documents may be linked. If no such RPA is
        // stored the result is empty and the list is not narrowed by driver; VincularRPA would
        // then refuse that number.
        const QVariantList motorista = db::firstRow(ModuloDados->Empresa, QStringLiteral("select FORNECEDOR from DOCPAG where NUMINT = :R and Tipo = 'RPA'"),
                                                    {{"R", rpa}});
        const QStringList colunas = frete::ColunasDaLista(qryCT);
        const QString condicao = filtroDaLista_.Condicao();
        const QString campo = frete::ColunaDaLista(coluna, colunas);
        qryCT.close();
        QStringList sql = frete::SqlDosDocumentosDoRPA(Estornar, !motorista.isEmpty());
        sql[20] = condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao;
        sql[21] = frete::OrdemDasOrdens(campo, colunas);
        qryCT.setSql(sql);
        qryCT.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
        // The upper bound is exclusive. For 10 to 12 March the parameters are 10 March 00:00 and
        // 13 March 00:00, so a document issued on 12 March at 18:30 is included.
        qryCT.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
        if (Estornar)
            qryCT.paramByName(QStringLiteral("RPA")).setValue(rpa);
        else if (!motorista.isEmpty())
            qryCT.paramByName(QStringLiteral("MOTORISTA")).setValue(motorista.value(0));
        qryCT.open();
        // Stored after the open, so a statement that fails leaves the previous order and the
        // previous searched RPA in place.
        ordem_ = campo;
        frete::PintarTitulosDaOrdem(*grdCT->datasetModel(), campo.isEmpty() ? QString::fromUtf8("Emissão") : campo);
        RPAPesquisado = rpa;
        // Rows arrive with Marca 0, so the whole value starts as unmarked. The sums are rebuilt
        // here because the handler is silent during this block.
        Marcado = 0;
        NaoMarcado = 0;
        for (qryCT.first(); !qryCT.eof(); qryCT.next())
            NaoMarcado += qryCT.fieldByName(QStringLiteral("Valor")).asFloat();
        qryCT.first();
        MostrarTotais();
        btnAplicar->setEnabled(false);
    }
    // Asked outside the block, so the hourglass has ended before the message appears.
    if (qryCT.isEmpty())
        MensagemAdvertencia(QString::fromUtf8("Nenhum documento de transporte foi encontrado"));
}

void TMontarVinculoRPACT::btnAplicarClick()
{
    if (!qryCT.isActive() || RPAPesquisado <= 0)
        return;
    if (Perguntar(Estornar ? QString::fromUtf8("Os documentos de transporte marcados serão desvinculados do RPA informado. Continuar processamento ?")
                           : QString::fromUtf8("Os documentos de transporte marcados serão vinculados ao RPA informado. Continuar processamento ?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return;
    // A tick still being edited in the current row is posted first, so that the walk below reads
    // it.
    if (qryCT.state() != db::DatasetState::Browse)
        qryCT.post();
    std::vector<qint64> marcados;
    {
        // Walking the list moves the cursor, so the user's row is bookmarked before and restored
        // after, with the mark handler muted meanwhile.
        TValorTemporario<bool> lendo(lendo_, true);
        const db::Bookmark marca = qryCT.bookmark();
        for (qryCT.first(); !qryCT.eof(); qryCT.next())
            if (qryCT.fieldByName(QStringLiteral("Marca")).asInteger() == 1)
                marcados.push_back(qryCT.fieldByName(QStringLiteral("Interno")).value().toLongLong());
        if (qryCT.bookmarkValid(marca))
            qryCT.gotoBookmark(marca);
    }
    {
        // If VincularRPA throws, the success message is skipped and the RPA field keeps its
        // number; the list still shows the marks.
        TAmpulheta ampulheta;
        // the RPA the list was searched for: a number typed since is not the one listed
        frete::VincularRPA(ModuloDados->Empresa, RPAPesquisado, marcados, Estornar);
    }
    MensagemInformacao(QString::fromUtf8("Operação efetuada com sucesso"));
    edtRPA->clear();
    edtRPA->setFocus();
}

namespace frete {

// The window is not kept by the caller: it deletes itself when closed, and it takes over the
// solicitante.
void AbrirMontarVinculoRPACT(bool estornar, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TMontarVinculoRPACT(estornar, ui::mainWindow(), std::move(solicitante));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

}
