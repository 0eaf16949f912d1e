/*
 * Prints a list of payable service invoices and RPAs and can record which of them went to paper.
 * The options window creates the viewer, which holds the DOCPAG query, its detail queries and the
 * page layout. Before a print the options window arms the viewer's RotinaDeRegistro; as the report
 * reaches each document, its NUMINT is gathered in DocumentosImpressos; after a successful print
 * the user is asked whether to register that list. The two checkboxes decide the filter and the
 * recording.
 */
#include "Sf/impressao/EspelhoDocServicosCopia.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/impressao/DocumentosDoRelatorio.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>


namespace {

const int kLinhaSitImp = 4;


// Binds a detail query to the current row of Documentos, which supplies :NUMINT, and appends it to
// Consultas.
void Detalhe(TEspelhoDocServicosCopiaVisualizacao &tela, db::Dataset &d, const QStringList &sql)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(&tela.dtsDocumentos);
    tela.Consultas << &d;
}

}

TEspelhoDocServicosCopiaVisualizacao::TEspelhoDocServicosCopiaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("EspelhoDocServicosCopiaVisualizacao"));
    setWindowTitle(QStringLiteral("Espelho de documentos de Entrada:"));
    if (ModuloDados)
        Documentos.setConnection(&ModuloDados->Empresa);
    Documentos.setLockType(db::LockType::ReadOnly);
    Documentos.setSql(QStringList{
        QStringLiteral("select * from (select DOCPAG.NUMINT, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.SERDOC, DOCPAG.OPERACAO, DOCPAG.DATAEMI,"),
        QStringLiteral(" DOCPAG.VALOR, DOCPAG.DATAVENC, DOCPAG.SITPGTO, DOCPAG.DATAPGTO, DOCPAG.DESCONTO, DOCPAG.ACRESCIMO,"),
        QStringLiteral(" DOCPAG.OUTROS, DOCPAG.VALORPAGO, DOCPAG.FILIAL, DOCPAG.CODCONTA, DOCPAG.HISTORICO, DOCPAG.VALORLCTO, DOCPAG.Obra,"),
        QStringLiteral(" CADASTRO.NUMCAD, CADASTRO.NOMECAD, CADASTRO.CGCCPF, CADASTRO.ENDERECO, CADASTRO.CIDADE, CADASTRO.ESTADO"
                       " from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR where"),
        QStringLiteral("/*SitImp*/"),
        QString::fromUtf8(" (DOCPAG.Tipo = 'Nota de serviço' or DOCPAG.Tipo = 'RPA')"),
        QStringLiteral(") t"),
        QStringLiteral("/*WHERE*/"),
    });
    Detalhe(*this, Vencimentos, {QStringLiteral("select * from DOCPAGVC where NUMINT = :NUMINT")});
    // In DOCPAGEV and DOCPAGCC the column matched with the document's NUMINT is called NUMDOC,
    // unlike DOCPAG's own NUMDOC, which is printed as part of the document's identification.
    Detalhe(*this, Categorias, {QStringLiteral("select DOCPAGEV.contaev, EVENTO.descevento, DOCPAGEV.valor from DOCPAGEV "
                                               "left outer join EVENTO on EVENTO.CONTAEV = DOCPAGEV.CONTAEV where DOCPAGEV.NUMDOC = :NUMINT")});
    Detalhe(*this, CentrosDeCusto, {QStringLiteral("select DOCPAGCC.contacc, LCBA9.a09_descst, DOCPAGCC.valor from DOCPAGCC "
                                                   "left outer join LCBA9 on LCBA9.CONTACC = DOCPAGCC.CONTACC where DOCPAGCC.NUMDOC = :NUMINT")});
    Detalhe(*this, Itens, {QStringLiteral("select DOCPAGIT.NUMREF, DOCPAGIT.QTDE, DOCPAGIT.VALOR, DOCPAGIT.complemento, DOCPAGIT.ISS, "
                                          "DOCPAGIT.IRRF from DOCPAGIT where DOCPAGIT.NUMINT = :NUMINT")});
    // The existing frpCampos goes out first, replaced by a dataset over Documentos that calls
    // RegistrarNumeracao.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(std::make_unique<sf::TDocumentosDoRelatorio>(Documentos, [this] { RegistrarNumeracao(); }));
    Relatorio.addDataset(QStringLiteral("frpVencimentos"), Vencimentos);
    Relatorio.addDataset(QStringLiteral("frpCategorias"), Categorias);
    Relatorio.addDataset(QStringLiteral("frpCentrosDeCusto"), CentrosDeCusto);
    Relatorio.addDataset(QStringLiteral("frpItens"), Itens);
    // Prepended after the details were appended, so the master query stands ahead of those that
    // take :NUMINT from it.
    Consultas.prepend(&Documentos);

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Cópia de contratações de serviços e RPA's"), 700);
    // The amount shown is VALORLCTO, not VALOR, with two decimals and thousands grouping. This
    // layout reads only frpCampos; the four detail datasets are merely available to the report.
    modelos::Colunas(pagina, QStringLiteral("frpCampos"),
                     {
                         {"Documento", "Documento", QStringLiteral("[frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"] [frpCampos.\"SERDOC\"]"), 120},
                         {"Fornecedor", "Fornecedor", QStringLiteral("[frpCampos.\"NOMECAD\"]"), 260},
                         {"Emissao", "Emissão", QStringLiteral("[frpCampos.\"DATAEMI\"]"), 80},
                         {"Valor", "Valor", QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"VALORLCTO\"])]"), 100},
                         {"Interno", "Interno", QStringLiteral("[frpCampos.\"NUMINT\"]"), 80},
                     });
}

// Does nothing while RotinaDeRegistro is unset, so walking the documents then leaves the list
// untouched. With it set, document 57 is added on the first walk and skipped on the second because
// the list already contains it.
void TEspelhoDocServicosCopiaVisualizacao::RegistrarNumeracao()
{
    if (!RotinaDeRegistro)
        return;
    const int numint = Documentos.fieldByName(QStringLiteral("NUMINT")).asInteger();
    // The engine walks the rows once more to count the pages; a document is listed once.
    if (!DocumentosImpressos.contains(numint))
        RotinaDeRegistro(numint, DocumentosImpressos);
}

TEspelhoDocServicosCopia::TEspelhoDocServicosCopia(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EspelhoDocServicosCopia"));
    setWindowTitle(QString::fromUtf8("Emissão de cópia de contratações de serviços e RPA's"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QStringLiteral("select * from (select NUMINT, CODDOC, NUMDOC, SERDOC, CADASTRO.NUMCAD, OPERACAO, DATAEMI, VALOR, "
                                 "DATAVENC, LOCAL, Obra, CGCCPF from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO "
                                 "on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR where numint is null) t"));
    Campos.open();
    cbxSoNaoImpresso = new QCheckBox(QString::fromUtf8("Só os não impressos"), pgnOpcoes);
    cbxSoNaoImpresso->setObjectName(QStringLiteral("cbxSoNaoImpresso"));
    cbxRegistrarImpressao = new QCheckBox(QString::fromUtf8("Registrar impressão"), pgnOpcoes);
    cbxRegistrarImpressao->setObjectName(QStringLiteral("cbxRegistrarImpressao"));
    // Without a grid layout the checkboxes still exist and work as options, but are not
    // positioned.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(cbxSoNaoImpresso, 4, 0);
        grade->addWidget(cbxRegistrarImpressao, 5, 0);
    }
    if (pnlCampos)
        pnlCampos->hide();
    // Runs last, once Campos is open and both checkboxes exist.
    Inicializar();
}

// Null when there is no viewer or it is of another class; callers must check.
TEspelhoDocServicosCopiaVisualizacao *TEspelhoDocServicosCopia::Tela() const
{
    return qobject_cast<TEspelhoDocServicosCopiaVisualizacao *>(TelaDeVisualizacao);
}

// Appends without looking for duplicates; RegistrarNumeracao has already ruled them out.
void TEspelhoDocServicosCopia::AdicionarNumeroImpresso(int numint, QList<int> &lista) { lista << numint; }

TVisualizacaoDeRelatorio *TEspelhoDocServicosCopia::CriarTelaDeVisualizacao()
{
    return new TEspelhoDocServicosCopiaVisualizacao(ui::mainWindow());
}

void TEspelhoDocServicosCopia::PrepararTelaDeVisualizacao()
{
    TEspelhoDocServicosCopiaVisualizacao *tela = Tela();
    if (!tela)
        return;
    // isHidden tests the checkbox's own state, so one on a page that is not in front still counts,
    // while one hidden on purpose is ignored even if checked.
    if (cbxSoNaoImpresso->isChecked() && !cbxSoNaoImpresso->isHidden())
        tela->Documentos.setSqlLine(kLinhaSitImp, QStringLiteral(" DOCPAG.SITIMP = 'I' and"));
}

// Arms the recording for the coming print only; AposImprimir disarms it, so the checkbox is read
// anew each time.
void TEspelhoDocServicosCopia::AntesDeImprimir()
{
    if (TEspelhoDocServicosCopiaVisualizacao *tela = Tela())
        if (cbxRegistrarImpressao->isChecked() && !cbxRegistrarImpressao->isHidden())
            tela->RotinaDeRegistro = &TEspelhoDocServicosCopia::AdicionarNumeroImpresso;
}

void TEspelhoDocServicosCopia::AposImprimir(bool ok)
{
    TEspelhoDocServicosCopiaVisualizacao *tela = Tela();
    if (!tela || !tela->RotinaDeRegistro)
        return;
    // Cleared before the checks below, so a failed print or a refusal also ends the recording.
    tela->RotinaDeRegistro = nullptr;
    if (!ok || tela->DocumentosImpressos.isEmpty())
        return;
    // The second button, No, is the default, and any answer but yes leaves the documents
    // unregistered.
    if (Perguntar(QString::fromUtf8("Registrar a impressão dos documentos ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    sf::RegistrarImpressao(ModuloDados->Empresa, QStringLiteral("DOCPAG"), tela->DocumentosImpressos);
}

void AbrirEspelhoDocServicosCopia(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoDocServicosCopia(ui::mainWindow(), std::move(solicitante)));
}
