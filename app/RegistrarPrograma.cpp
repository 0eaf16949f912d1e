#include "app/RegistrarPrograma.h"
#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Cb/LancamentosIrregulares.h"
#include "Cb/PlanoDeContas.h"
#include "Cb/plano/RegistroPlano.h"
#include "Cb/relatorios/RegistroRelatorios.h"
#include "Sf/RegistroSf.h"
#include "Caixas/RegistroCaixas.h"
#include "assets/RegistroAssets.h"
#include "banking/RegistroBanking.h"
#include "Quitacao/RegistroQuitacao.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "database/procedures/PlanoDeContas.h"
#include "dbtools/ConferenciaDoBanco.h"
#include "dbtools/ConsultaDoRegistro.h"
#include "dbtools/CopiaDeSeguranca.h"
#include "dbtools/HistoricoPorTabela.h"
#include "dbtools/ProgramasDoRegistro.h"
#include "dbtools/DbUpd.h"
#include "dbtools/LimpezaDeLancamentos.h"
#include "dbtools/UsuariosAtivos.h"
#include "dbtools/importacao/ImportacaoOutroBancoDados.h"
#include "dbtools/importacao/TransferenciaBancoDados.h"
#include "dbtools/pagar/ImportacaoContasAPagar.h"
#include "dbtools/StatusDoBanco.h"
#include "fleet/RegistroFleet.h"
#include "fleet/execucao/RegistroExecucao.h"
#include "fleet/pneus/PneuTroca.h"
#include "CM/pedidos/EdicaoPedido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/core/LogonAntecipado.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "masterdata/RegistroMasterdata.h"
#include "nfe/RegistroNfe.h"
#include "CTE/RegistroCTE.h"
#include "CTE/frete/RegistroFrete.h"
#include "dfe/RegistroDFe.h"
#include "NFSENacional/RegistroNFSENacional.h"
#include "Reinf/RegistroReinf.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/Application.h"
#include "sales/RegistroSales.h"
#include "CM/RegistroCM.h"
#include "PD/RegistroPD.h"
#include "fiscal/RegistroFiscal.h"
#include "fiscal/ecd/JanelaExportacaoECD.h"
#include "Cb/demonstrativos/JanelaDemonstrativo.h"
#include "works/RegistroWorks.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QThreadPool>

void RegistrarPrograma()
{
    db::sqlite::registerProvider();
    db::postgres::registerProvider();
    // The login's key derivation runs beside the registrations, the splash and the window.
    AnteciparLogonDaPartida();
    database::RegistrarProcedimentos();
    database::RegistrarFuncoesDoPlanoDeContas();
    database::RegistrarProcedimentosDeNumeracao();
    RegistrarPlanoDeContas();
    RegistrarContabilidade();
    RegistrarPlanoContabil();
    RegistrarRelatoriosContabeis();
    RegistrarFormularios();
    RegistrarRelatorios();
    RegistrarCustomizacao();
    RegistrarDialogoConexao();
    RegistrarAtualizacaoDoBanco();
    RegistrarStatusDoBanco();
    dbtools::RegistrarConsultaDoRegistro();
    dbtools::RegistrarUsuariosAtivos();
    dbtools::RegistrarImportacaoOutroBancoDados();
    dbtools::RegistrarImportacaoDados();
    dbtools::RegistrarTransferenciaBancoDados();
    dbtools::RegistrarCopiaDeSeguranca();
    dbtools::RegistrarLimpezaDeLancamentos();
    dbtools::RegistrarConferenciaDoBanco();
    dbtools::RegistrarHistoricosPorTabela();
    dbtools::RegistrarProgramasDoRegistro();
    RegistrarJanelaPrincipal();
    RegistrarMasterdata();
    RegistrarFleet();
    RegistrarWorks();
    RegistrarExecucaoDaFrota();
    RegistrarBanking();
    RegistrarQuitacao();
    RegistrarSf();
    RegistrarCaixas();
    RegistrarAssets();
    RegistrarNfe();
    RegistrarCTE();
    RegistrarFrete();
    RegistrarDFe();
    RegistrarNFSENacional();
    RegistrarPD();
    RegistrarSales();
    RegistrarCM();
    // the tyre board's service orders and sale notes, by the editors that make them
    DocumentosDoQuadroDePneus().pedidoDeServico = cm::GerarPedidoDeServicoDePneus;
    DocumentosDoQuadroDePneus().notaDeVenda = sf::GerarNotaDeVendaDePneus;
    RegistrarFiscal();
    RegistrarReinf();
    fiscal::ecd::RegistrarFiscalECD();
    RegistrarDemonstrativos();
    // The menu rows that are only data, of the modules not built yet.
    RegistrarAcoesGenericasDoMenu();
}

void PrepararAplicacao()
{
    // The system's fonts are listed beside the registrations and the splash's building; the
    // first text laid out would wait for them otherwise. The font database is thread-safe, and
    // the application waits for the pool before it ends.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    QCoreApplication::setOrganizationName(QStringLiteral("QVR"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessela"));
    // Qt's own buttons and dialogs speak the operator's language too.
    ui::installTranslations();
    // Qt's own file, font and colour dialogs on every desktop: a desktop's chooser is a window
    // of another toolkit, which may come up blank over ours and which the keyboard can't drive.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Windows are laid out in pixels for the classic 8-point dialog font.
    QFont fonte = QApplication::font();
    fonte.setPointSize(8);
    QApplication::setFont(fonte);
}
