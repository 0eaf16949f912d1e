#include "PD/copias/EspelhoDocEstoqueCopia.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/impressao/DocumentosDoRelatorio.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>

namespace {

// the line of the documents' statement that takes the printing state's condition
const int kLinhaSitImp = 6;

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
    Detalhe(*this, Itens, QString::fromUtf8("select DOCPAGIT.NUMREF, REF.IDENT, REF.UNIDADE, DOCPAGIT.QTDE, DOCPAGIT.VALOR, DOCPAGIT.IPI, "
                                            "DOCPAGIT.ICMS, DOCPAGIT.QTDE * DOCPAGIT.VALOR as Total from DOCPAGIT "
                                            "left outer join REF on REF.NUMREF = DOCPAGIT.NUMREF where DOCPAGIT.NUMINT = :NUMINT "
                                            "order by DOCPAGIT.ID_ITEM"));
    Detalhe(*this, Vencimentos, QStringLiteral("select * from DOCPAGVC where NUMINT = :NUMINT"));
    Detalhe(*this, Categorias, QStringLiteral("select DOCPAGEV.contaev, EVENTO.descevento, DOCPAGEV.valor from DOCPAGEV "
                                              "left outer join EVENTO on EVENTO.CONTAEV = DOCPAGEV.CONTAEV where DOCPAGEV.NUMDOC = :NUMINT"));
    Detalhe(*this, CentrosDeCusto, QString::fromUtf8("select DOCPAGCC.contacc, LCBA9.a09_descst, DOCPAGCC.valor, DOCPAGCC.CONTAEV, EVENTO.DESCEVENTO, "
                                                     "DOCPAGCC.Obra, Obra.Nome from DOCPAGCC "
                                                     "left outer join LCBA9 on LCBA9.CONTACC = DOCPAGCC.CONTACC "
                                                     "left outer join EVENTO on EVENTO.CONTAEV = DOCPAGCC.CONTAEV "
                                                     "left outer join Obra on Obra.[Número] = DOCPAGCC.Obra where DOCPAGCC.NUMDOC = :NUMINT"));
    Detalhe(*this, Obra, QString::fromUtf8("select * from Obra where [Número] = :Obra"));
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(std::make_unique<sf::TDocumentosDoRelatorio>(Documentos, [this] { RegistrarNumeracao(); }));
    Relatorio.addDataset(QStringLiteral("frpItens"), Itens);
    Relatorio.addDataset(QStringLiteral("frpVencimentos"), Vencimentos);
    Relatorio.addDataset(QStringLiteral("frpCategorias"), Categorias);
    Relatorio.addDataset(QStringLiteral("frpCentrosDeCusto"), CentrosDeCusto);
    Relatorio.addDataset(QStringLiteral("frpObra"), Obra);
    Consultas.prepend(&Documentos);

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Cópia de compras de mercadorias"), 700);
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
    Inicializar();
}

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
    if (cbxSoNaoImpresso->isChecked() && !cbxSoNaoImpresso->isHidden())
        tela->Documentos.setSqlLine(kLinhaSitImp, QStringLiteral(" DOCPAG.SITIMP = 'I' and"));
}

void TEspelhoDocEstoqueCopia::AntesDeImprimir()
{
    if (TEspelhoDocEstoqueCopiaVisualizacao *tela = Tela())
        if (cbxRegistrarImpressao->isChecked() && !cbxRegistrarImpressao->isHidden()) {
            tela->DocumentosImpressos.clear();
            tela->Coletando = true;
        }
}

void TEspelhoDocEstoqueCopia::AposImprimir(bool ok)
{
    TEspelhoDocEstoqueCopiaVisualizacao *tela = Tela();
    if (!tela || !tela->Coletando)
        return;
    tela->Coletando = false;
    if (!ok || tela->DocumentosImpressos.isEmpty())
        return;
    if (Perguntar(QString::fromUtf8("Registrar a impressão dos documentos ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    // one transaction; a document printed as a copy of one already marked, or never waiting,
    // keeps its state
    sf::RegistrarImpressao(ModuloDados->Empresa, QStringLiteral("DOCPAG"), tela->DocumentosImpressos, QStringLiteral("NUMINT"), true);
}

void AbrirEspelhoDocEstoqueCopia(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoDocEstoqueCopia(ui::mainWindow(), std::move(solicitante)));
}

namespace pd {

void RegistrarEspelhoDocEstoqueCopia()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"), {{itm::immMovContasAPagarEntrada, [](const TPedidoDoMenu &p) {
                                                       AbrirEspelhoDocEstoqueCopia(p.Solicitante());
                                                   }}});
}

}
