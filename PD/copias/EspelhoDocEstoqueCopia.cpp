/*
 * Prints copies of stock entry documents, as a graphic report or through a text model, and can
 * mark the printed ones in DOCPAG. The preview holds a master query of documents and detail
 * queries that follow its current row. When the operator wants the printing recorded,
 * AntesDeImprimir starts collecting, both ways of printing report their documents through
 * RegistrarNumeracao, and AposImprimir stops collecting, asks and records. The text model goes
 * through PrepararFTO, ImprimirRegistrosFTO and FinalizarImpressaoFTO, which share the field lists
 * camposEV_, camposCC_, camposCO_ and camposVC_.
 */
#include "PD/copias/EspelhoDocEstoqueCopia.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/impressao/CamposFTO_p.h"
#include "Sf/impressao/DocumentosDoRelatorio.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QProgressBar>

namespace {

// the line of the documents' statement that takes the printing state's condition
const int kLinhaSitImp = 6;

// The master source feeds the statement's parameters from the current document, so a name such as
// :NUMINT or :Obra must be a column of Documentos. The query is also appended to Consultas, after
// those already there.
void Detalhe(TEspelhoDocEstoqueCopiaVisualizacao &tela, db::Dataset &d, const QString &sql)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(&tela.dtsDocumentos);
    tela.Consultas << &d;
}

} // namespace

TEspelhoDocEstoqueCopiaVisualizacao::TEspelhoDocEstoqueCopiaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("EspelhoDocEstoqueCopiaVisualizacao"));
    setWindowTitle(QStringLiteral("Espelho de documentos de Entrada:"));
    if (ModuloDados) {
        Documentos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Documentos);
    }
    Documentos.setLockType(db::LockType::ReadOnly);
    Documentos.setSql(QStringList{
        QStringLiteral("select * from (select DOCPAG.NUMINT, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.SERDOC, DOCPAG.FORNECEDOR as Fornecedor,"),
        QStringLiteral(" DOCPAG.FORNECEDOR as NUMCAD, DOCPAG.OPERACAO, DOCPAG.DATAEMI, DOCPAG.VALOR, DOCPAG.DATAVENC, DOCPAG.SITPGTO,"),
        QStringLiteral(" DOCPAG.DATAPGTO, DOCPAG.DESCONTO, DOCPAG.ACRESCIMO, DOCPAG.OUTROS, DOCPAG.VALORPAGO, DOCPAG.FILIAL, DOCPAG.CODCONTA,"),
        QStringLiteral(" DOCPAG.HISTORICO, DOCPAG.DATAINC, DOCPAG.LOCAL, DOCPAG.VALORLCTO, DOCPAG.OBSERVACAO, DOCPAG.DATENT,"),
        QStringLiteral(" DOCPAG.CODFIS, DOCPAG.Obra, CADASTRO.NOMECAD, CADASTRO.CGCCPF, CADASTRO.ENDERECO, CADASTRO.CIDADE, CADASTRO.ESTADO"),
        QStringLiteral(" from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR where"),
        QStringLiteral("/*Posição 6-SITIMP*/"),
        QString::fromUtf8(" DOCPAG.Tipo in ('Entrada', 'Simples Faturamento', 'Entrada e Serviço')"),
        QStringLiteral(") t"),
        QStringLiteral("/*WHERE*/"),
        QStringLiteral("order by NUMINT"),
    });
    // The total is worked out per row, quantity times unit value: 3 at 2.50 gives 7.50, with IPI
    // and ICMS left out. The outer join keeps an item whose reference is not in REF, with empty
    // name and unit.
    Detalhe(*this, Itens, QString::fromUtf8("select DOCPAGIT.NUMREF, REF.IDENT, REF.UNIDADE, DOCPAGIT.QTDE, DOCPAGIT.VALOR, DOCPAGIT.IPI, "
                                            "DOCPAGIT.ICMS, DOCPAGIT.QTDE * DOCPAGIT.VALOR as Total from DOCPAGIT "
                                            "left outer join REF on REF.NUMREF = DOCPAGIT.NUMREF where DOCPAGIT.NUMINT = :NUMINT "
                                            "order by DOCPAGIT.ID_ITEM"));
    Detalhe(*this, Vencimentos, QStringLiteral("select * from DOCPAGVC where NUMINT = :NUMINT"));
    // The link column here is called NUMDOC but is compared with the master's NUMINT, not with the
    // document number that the master calls NUMDOC. The cost centres' query links the same way.
    Detalhe(*this, Categorias, QStringLiteral("select DOCPAGEV.contaev, EVENTO.descevento, DOCPAGEV.valor from DOCPAGEV "
                                              "left outer join EVENTO on EVENTO.CONTAEV = DOCPAGEV.CONTAEV where DOCPAGEV.NUMDOC = :NUMINT"));
    Detalhe(*this, CentrosDeCusto, QString::fromUtf8("select DOCPAGCC.contacc, LCBA9.a09_descst, DOCPAGCC.valor, DOCPAGCC.CONTAEV, EVENTO.DESCEVENTO, "
                                                     "DOCPAGCC.Obra, Obra.Nome from DOCPAGCC "
                                                     "left outer join LCBA9 on LCBA9.CONTACC = DOCPAGCC.CONTACC "
                                                     "left outer join EVENTO on EVENTO.CONTAEV = DOCPAGCC.CONTAEV "
                                                     "left outer join Obra on Obra.[Número] = DOCPAGCC.Obra where DOCPAGCC.NUMDOC = :NUMINT"));
    Detalhe(*this, Obra, QString::fromUtf8("select * from Obra where [Número] = :Obra"));
    // Only postings of type 'Provisão' are taken. An account is matched by plan and code together,
    // as the code alone could fit accounts of several plans; a posting whose account is not found
    // stays, with the account's columns empty.
    Detalhe(*this, Contabil,
            QString::fromUtf8("select LCBA2Hdr.Data, LCBA2.*, LCBA1.A01_CODCTA, LCBA1.A01_CODRED, LCBA1.A01_DESCTA, LCBA1.A01_TIPCTA, "
                              "LCBA1.A01_NATCTA from LCBA2Hdr inner join LCBA2 on LCBA2.A02_NUMLCT = LCBA2Hdr.NUMLCT "
                              "left outer join LCBA1 on LCBA1.NUMPLC = LCBA2.NUMPLC and LCBA1.A01_CODCTA = LCBA2.A02_CODCTA "
                              "where LCBA2Hdr.ChaveDocpag = :NUMINT and LCBA2Hdr.Tipo = 'Provisão' order by LCBA2.ID"));
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // The documents enter the report through a dataset that is given RegistrarNumeracao as its
    // callback. That is how a graphic print run tells which documents it went through.
    Relatorio.addDataset(std::make_unique<sf::TDocumentosDoRelatorio>(Documentos, [this] { RegistrarNumeracao(); }));
    Relatorio.addDataset(QStringLiteral("frpItens"), Itens);
    Relatorio.addDataset(QStringLiteral("frpVencimentos"), Vencimentos);
    Relatorio.addDataset(QStringLiteral("frpCategorias"), Categorias);
    Relatorio.addDataset(QStringLiteral("frpCentrosDeCusto"), CentrosDeCusto);
    Relatorio.addDataset(QStringLiteral("frpObra"), Obra);
    Relatorio.addDataset(QStringLiteral("frpContabil"), Contabil);
    // Detalhe appended the detail queries, so the master is put in front: a walk through Consultas
    // in order meets it before the queries that depend on its row.
    Consultas.prepend(&Documentos);

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Cópia de compras de mercadorias"), 700);
    // The widths add up to 650, within the 700 given to the page. The "Valor" column prints
    // VALORLCTO, although the statement also brings VALOR.
    modelos::Colunas(pagina, QStringLiteral("frpCampos"),
                     {
                         {"Documento", "Documento", QStringLiteral("[frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"] [frpCampos.\"SERDOC\"]"), 120},
                         {"Fornecedor", "Fornecedor", QStringLiteral("[frpCampos.\"NOMECAD\"]"), 230},
                         {"Emissao", "Emissão", QStringLiteral("[frpCampos.\"DATAEMI\"]"), 70},
                         {"Entrada", "Entrada", QStringLiteral("[frpCampos.\"DATENT\"]"), 70},
                         {"Valor", "Valor", QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"VALORLCTO\"])]"), 90},
                         {"Interno", "Interno", QStringLiteral("[frpCampos.\"NUMINT\"]"), 70},
                     });
}

// Takes the number from the row on which Documentos stands, so it must be called before the
// dataset moves on. Outside a collecting run it does nothing, so a mere preview leaves the list
// alone.
void TEspelhoDocEstoqueCopiaVisualizacao::RegistrarNumeracao()
{
    if (!Coletando)
        return;
    const int numint = Documentos.fieldByName(QStringLiteral("NUMINT")).asInteger();
    // the engine may walk the rows again to count the pages; a document is listed once
    if (!DocumentosImpressos.contains(numint))
        DocumentosImpressos << numint;
}

TEspelhoDocEstoqueCopia::TEspelhoDocEstoqueCopia(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EspelhoDocEstoqueCopia"));
    setWindowTitle(QString::fromUtf8("Emissão de cópia de compras de mercadorias"));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Campos);
    }
    // This statement serves for its columns. Each of them also exists in the Documentos statement
    // under the same name and alias t, so a condition written over these fields fits there too; a
    // column added here must be added there.
    Campos.setSql(QStringLiteral("select * from (select NUMINT, CODDOC, NUMDOC, SERDOC, FORNECEDOR as Fornecedor, OPERACAO, DATAEMI, VALOR, "
                                 "DATAVENC, LOCAL, Obra, CGCCPF from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO "
                                 "on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR where numint is null) t"));
    Campos.open();
    cbxSoNaoImpresso = new QCheckBox(QString::fromUtf8("Só os não impressos"), pgnOpcoes);
    cbxSoNaoImpresso->setObjectName(QStringLiteral("cbxSoNaoImpresso"));
    cbxRegistrarImpressao = new QCheckBox(QString::fromUtf8("Registrar impressão"), pgnOpcoes);
    cbxRegistrarImpressao->setObjectName(QStringLiteral("cbxRegistrarImpressao"));
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(cbxSoNaoImpresso, 4, 0);
        grade->addWidget(cbxRegistrarImpressao, 5, 0);
    }
    if (pnlCampos)
        pnlCampos->hide();
    PermiteFTO = true;
    // The text model prints by item, which matches the single ImprimirItem call per row of Itens
    // in ImprimirRegistrosFTO.
    TipoFTO = ImpressaoDeFTO::Itens;
    Inicializar();
}

// Gives null both when there is no preview and when it is of another class, so callers test the
// result before use.
TEspelhoDocEstoqueCopiaVisualizacao *TEspelhoDocEstoqueCopia::Tela() const
{
    return qobject_cast<TEspelhoDocEstoqueCopiaVisualizacao *>(TelaDeVisualizacao);
}

TVisualizacaoDeRelatorio *TEspelhoDocEstoqueCopia::CriarTelaDeVisualizacao()
{
    return new TEspelhoDocEstoqueCopiaVisualizacao(ui::mainWindow());
}

void TEspelhoDocEstoqueCopia::PrepararTelaDeVisualizacao()
{
    TEspelhoDocEstoqueCopiaVisualizacao *tela = Tela();
    if (!tela)
        return;
    // The marker line becomes a condition, so the statement reads "where DOCPAG.SITIMP = 'I' and
    // DOCPAG.Tipo in (...)". With the box unticked the marker stays, as a plain SQL comment.
    // isHidden() looks only at the box itself; isVisible() would also be false when the box sits
    // on a tab that is not in front.
    if (cbxSoNaoImpresso->isChecked() && !cbxSoNaoImpresso->isHidden())
        tela->Documentos.setSqlLine(kLinhaSitImp, QStringLiteral(" DOCPAG.SITIMP = 'I' and"));
}

// The list is emptied before collecting starts, so documents of an earlier printing in the same
// preview are not recorded again.
void TEspelhoDocEstoqueCopia::AntesDeImprimir()
{
    if (TEspelhoDocEstoqueCopiaVisualizacao *tela = Tela())
        if (cbxRegistrarImpressao->isChecked() && !cbxRegistrarImpressao->isHidden()) {
            tela->DocumentosImpressos.clear();
            tela->Coletando = true;
        }
}

// Does nothing unless AntesDeImprimir started collecting.
void TEspelhoDocEstoqueCopia::AposImprimir(bool ok)
{
    TEspelhoDocEstoqueCopiaVisualizacao *tela = Tela();
    if (!tela || !tela->Coletando)
        return;
    // Collecting ends before any of the exits below, so after a failed print or a refusal, later
    // walks through the rows add nothing.
    tela->Coletando = false;
    if (!ok || tela->DocumentosImpressos.isEmpty())
        return;
    // The second button is the default, so pressing Enter at once answers no and records nothing;
    // only an explicit yes goes on.
    if (Perguntar(QString::fromUtf8("Registrar a impressão dos documentos ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    // one transaction; a document printed as a copy of one already marked, or never waiting,
    // keeps its state
    sf::RegistrarImpressao(ModuloDados->Empresa, QStringLiteral("DOCPAG"), tela->DocumentosImpressos, QStringLiteral("NUMINT"), true);
}

namespace {

// The numbered fields of the text model, the first nine rows of each detail.
using sf::fto::ColunaFTO;
// Each entry gives the model's field name, a type letter, size, decimals and the source column:
// VALOREV takes "valor" as a number of 14 with 2 decimals. No name in these tables is longer than
// nine characters, so one digit for the row makes ten at most.
const ColunaFTO kCategoriasFTO[] = {{"CONTAEV", 'C', 20, 0, "contaev"}, {"DESCEVENT", 'C', 50, 0, "descevento"}, {"VALOREV", 'N', 14, 2, "valor"}};
// The last name of an entry must be a column of the matching detail query. DESCEVENT also occurs
// among the categories; the two are told apart by their work files, DOCFINCC and DOCFINEV.
const ColunaFTO kCentrosFTO[] = {{"CONTACC", 'C', 20, 0, "contacc"}, {"A09_DESCS", 'C', 50, 0, "a09_descst"}, {"A09_VALOR", 'N', 14, 2, "valor"},
                                 {"CONTAEVCC", 'C', 20, 0, "CONTAEV"}, {"DESCEVENT", 'C', 50, 0, "DESCEVENTO"}, {"OBRA", 'C', 20, 0, "Obra"},
                                 {"NOMEOBRA", 'C', 50, 0, "Nome"}};
// The A02 columns come from LCBA2.*, the A01 ones from the outer join, so the latter are empty for
// an account that was not found.
const ColunaFTO kContabilFTO[] = {{"A02_NUMLC", 'N', 6, 0, "A02_NUMLCT"}, {"DATA", 'D', 8, 0, "Data"},     {"A02_CODCT", 'C', 30, 0, "A02_CODCTA"},
                                  {"A01_CODRE", 'C', 10, 0, "A01_CODRED"}, {"A01_DESCT", 'C', 50, 0, "A01_DESCTA"}, {"A02_HISTO", 'C', 60, 0, "A02_HISTOR"},
                                  {"A02_D_C", 'C', 1, 0, "A02_D_C"},       {"A02_VALOR", 'N', 15, 2, "A02_VALOR"}};
const ColunaFTO kVencimentosFTO[] = {{"DATAVENC", 'D', 8, 0, "DATAVENC"}, {"VALOR", 'N', 14, 2, "VALOR"},       {"SITPGTO", 'C', 1, 0, "SITPGTO"},
                                     {"DATAPGTO", 'D', 8, 0, "DATAPGTO"}, {"VALORPAGO", 'N', 14, 2, "VALORPAGO"}};

}

// Gets the text model ready: documents and items go in as datasets to be walked row by row, the
// other details as fixed lists of numbered fields. Without this class's preview the base does the
// work.
void TEspelhoDocEstoqueCopia::PrepararFTO()
{
    TEspelhoDocEstoqueCopiaVisualizacao *tela = Tela();
    if (!tela) {
        TRelatorioFrp::PrepararFTO();
        return;
    }
    // The lists are members and outlive one printing, so they are emptied before the fields are
    // created again; otherwise a second run could add the same fields twice.
    for (auto *campos : {&camposEV_, &camposCC_, &camposCO_, &camposVC_})
        campos->clear();
    ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("DOCFIN"), tela->Documentos);
    ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("DOCFINIT"), tela->Itens);
    sf::fto::CriarCamposFTO(camposEV_, kCategoriasFTO);
    sf::fto::CriarCamposFTO(camposCC_, kCentrosFTO);
    sf::fto::CriarCamposFTO(camposCO_, kContabilFTO);
    sf::fto::CriarCamposFTO(camposVC_, kVencimentosFTO);
    // The lists are filled before they are handed over. ImprimirRegistrosFTO uses the same four
    // work file names to put values in, so a name changed here must change there.
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINEV"), camposEV_);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINCC"), camposCC_);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINCO"), camposCO_);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINVC"), camposVC_);
    const QString nome = edtModelo->currentText();
    // The model is set only when the chosen name exists and is of the text type; otherwise
    // DefinirModelo is not called.
    if (Modelos.Localizar(nome) && Modelos.Tipo(nome) == TipoModeloFTO) {
        QString texto = AnsiParaTexto(Modelos.Modelo(nome));
        // Line ends are brought to one form before splitting. A text "A\r\nB\r\n" gives "A", "B"
        // and an empty piece after the last break; that piece is dropped, so the model has two
        // lines. Only one is removed, so blank lines meant as spacing at the end remain.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList linhas = texto.split(u'\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        ImpressaoFTO->DefinirModelo(linhas);
    }
    ImpressaoFTO->DefinirVias(ViasFTO);
}

// Walks the documents and, for each, fills the detail fields, starts the document, prints its
// items and finishes it. Errors are shown here and do not reach the caller.
void TEspelhoDocEstoqueCopia::ImprimirRegistrosFTO()
{
    TEspelhoDocEstoqueCopiaVisualizacao *tela = Tela();
    if (!tela) {
        TRelatorioFrp::ImprimirRegistrosFTO();
        return;
    }
    auto evolucao = std::make_unique<TEvolucao>(QApplication::activeWindow());
    // The unique_ptr owns the progress window, so it must not delete itself on closing, or it
    // would be destroyed twice.
    evolucao->LiberarAoFechar = false;
    // A cancel can come from the progress window or from the CancelarFTO callback, which may be
    // unset and is therefore tested before the call.
    const auto cancelado = [&] { return evolucao->Cancelado() || (CancelarFTO && CancelarFTO()); };
    try {
        evolucao->DefinirFase(QStringLiteral("Aguarde..."));
        evolucao->Iniciar();
        db::Dataset &documentos = tela->Documentos;
        // The master comes first in the list, so the items open with a current document to follow.
        for (db::Dataset *d : {&documentos, &tela->Itens})
            if (!d->isActive())
                d->open();
        ImpressaoFTO->Iniciar(Fonte, LinhasFTO, ColunasFTO, DestinoFTO, ImpressaoDiretaFTO, StringInicialFTO, windowTitle(), ColunasPorPaginaFTO,
                              AvancoFTO, MargemSuperiorFTO, cbxImpressora->currentText());
        bool parar = false;
        for (documentos.first(); !documentos.eof() && !parar; documentos.next()) {
            evolucao->DefinirFase(QStringLiteral("Imprimindo ") + documentos.fieldByName(QStringLiteral("CODDOC")).asString() + u' ' +
                                  documentos.fieldByName(QStringLiteral("NUMDOC")).asString() + u' ' +
                                  documentos.fieldByName(QStringLiteral("SERDOC")).asString() + QStringLiteral("..."));
            // The loop holds the interface thread, so pending events are handled here once per
            // document; this lets the progress text repaint and a click on cancel arrive.
            QApplication::processEvents();
            // The four details already follow the current document. Their values are put in before
            // IniciarDocumento(), so the document does not start with those of the one before.
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINEV"), tela->Categorias, kCategoriasFTO);
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINCC"), tela->CentrosDeCusto, kCentrosFTO);
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINCO"), tela->Contabil, kContabilFTO);
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINVC"), tela->Vencimentos, kVencimentosFTO);
            ImpressaoFTO->IniciarDocumento();
            db::Dataset &itens = tela->Itens;
            if (!itens.isActive())
                itens.open();
            // A document without items skips this loop but is still started, finished and
            // registered. The cancel is tested after each item, so a long document need not run to
            // its end.
            for (itens.first(); !itens.eof() && !parar; itens.next()) {
                ImpressaoFTO->ImprimirItem();
                parar = cancelado();
            }
            // a cancel stops at once: this document is neither finished nor counted as printed
            if (parar)
                break;
            ImpressaoFTO->FinalizarDocumento();
            // Registered only once the document is finished, and while Documentos still stands on
            // its row.
            tela->RegistrarNumeracao();
            parar = cancelado();
        }
        // The bar is filled only when the walk ended by itself; after a cancel it stays where it
        // was.
        if (!parar)
            evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        // Reached after a cancel too, so the output begun by Iniciar() is closed with the
        // documents already sent.
        ImpressaoFTO->Finalizar();
        evolucao->Terminar(false);
    } catch (const EAbort &) {
        // An abort ends the printing without a message, unlike the errors handled below.
        evolucao->Terminar(false);
    } catch (const std::exception &e) {
        // the documents finished before the error still count as printed
        evolucao->Terminar(false);
        MostrarExcecaoPadrao(e);
    }
}

// ImpressaoFTO was given these lists in PrepararFTO, so they are emptied only after the base has
// ended the printing.
void TEspelhoDocEstoqueCopia::FinalizarImpressaoFTO()
{
    TRelatorioFrp::FinalizarImpressaoFTO();
    for (auto *campos : {&camposEV_, &camposCC_, &camposCO_, &camposVC_})
        campos->clear();
}

void AbrirEspelhoDocEstoqueCopia(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoDocEstoqueCopia(ui::mainWindow(), std::move(solicitante)));
}

namespace pd {

// The opener itself lies outside the namespace; only this registration is in pd. The requester is
// taken from the menu request at each opening and handed on to the form.
void RegistrarEspelhoDocEstoqueCopia()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"), {{itm::immMovContasAPagarEntrada, [](const TPedidoDoMenu &p) {
                                                       AbrirEspelhoDocEstoqueCopia(p.Solicitante());
                                                   }}});
}

}
