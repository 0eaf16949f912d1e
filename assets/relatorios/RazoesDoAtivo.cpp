/*
 * Builds the options window and the preview shared by the three ledgers of the fixed assets.
 * CriarTelaDeVisualizacao reads the chosen month into dados_ and creates the preview;
 * PassarParametros then writes a masked copy to the temporary tables, which the preview's datasets
 * query on the same connection. The reading therefore has to come before both PassarParametros and
 * DescricaoDasOpcoes, and the tables have to be filled before the preview's datasets are opened.
 * The member chosen by each derived window decides which balance is printed, whether an occurrence
 * is asked for and whether the base class's ordering applies.
 */
#include "assets/relatorios/RazoesDoAtivo.h"

#include "assets/contabilizacao/ContabilizacaoDoAtivo.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLocale>

namespace razoes_do_ativo {

// Wraps the expression in the report's own brackets, so it is evaluated when the report prints and
// not here. The expression keeps its inner brackets: [frpLancamentos."Valor"] becomes
// [FORMATFLOAT('#,##0.00', [frpLancamentos."Valor"])].
QString MoedaDoRazao(const QString &expressao) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(expressao); }
// Four decimals for amounts in index units, as many as DescricaoDasOpcoes gives the index value
// itself.
QString IndiceDoRazao(const QString &expressao) { return QStringLiteral("[FORMATFLOAT('#,##0.0000', %1)]").arg(expressao); }

}

using namespace razoes_do_ativo;

// Sets the queries and lays out the bands but opens no dataset itself, so the tables need not hold
// the month's rows yet.
TRazaoDoAtivoVisualizacao::TRazaoDoAtivoVisualizacao(QWidget *dono, const QString &titulo, assets::TMembroDoRazao membro)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RazaoDoAtivoVisualizacao"));
    setWindowTitle(titulo);
    for (db::Dataset *d : {&Saldos, &Lancamentos, &LancamentosComIndice}) {
        // Temporary tables belong to one connection, so the datasets must use the very one
        // GravarRazaoDoAtivo writes to. Without the data module the window is still built, only
        // unconnected.
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    // Ordering by NUMBEM first keeps an asset's rows together, which the group header below
    // depends on. The marker is a plain SQL comment, so the query is valid even when no condition
    // takes its place.
    Saldos.setSql(QStringList{QStringLiteral("select * from #tmpSaldos"), QStringLiteral("/*WHERE*/"),
                              QStringLiteral("order by NUMBEM, Grupo, Tipo")});
    // The three parameters bear the names of columns of Saldos, so the master row can supply them:
    // an asset with kinds '0' and '1' in one group has two balance rows, each with its own lines.
    // Ordem must stay the sort key, because the running balance is stored in each line and would
    // read out of sequence otherwise.
    Lancamentos.setSql(QStringLiteral("select * from #tmpLancamentos where NUMBEM=:NUMBEM and Grupo=:Grupo and Tipo=:Tipo order by Ordem"));
    LancamentosComIndice.setSql(
        QStringLiteral("select * from #tmpLancamentosComIndice where NUMBEM=:NUMBEM and Grupo=:Grupo and Tipo=:Tipo order by Ordem"));
    Lancamentos.setMasterSource(&dtsSaldos);
    LancamentosComIndice.setMasterSource(&dtsSaldos);
    // The name is released and bound again to Saldos, because the expressions below refer to
    // frpCampos.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Saldos);
    Relatorio.addDataset(QStringLiteral("frpLancamentos"), Lancamentos);
    Relatorio.addDataset(QStringLiteral("frpLancamentosComIndice"), LancamentosComIndice);
    Consultas << &Saldos << &Lancamentos << &LancamentosComIndice;

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, titulo, 700);
    // The band is made high enough for the options under the title: the memo starts at 18 and is
    // 12 high, ending at 30 of the 34.
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        t->setBounds(QRectF(0, 20, 700, 34));
        t->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 700, 12), QStringLiteral("[Outras]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    report::Band &bem = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndBem"), QRectF(0, 60, 700, 42));
    // A change of asset number starts a new header, so an asset with several group and kind rows
    // has its details printed once above them.
    bem.setCondition(QStringLiteral("[frpCampos.\"NUMBEM\"]"));
    bem.addMemo(QStringLiteral("detBem"), QRectF(0, 0, 350, 12), QString::fromUtf8("[frpCampos.\"NUMBEM\"] - [frpCampos.\"Descrição\"]"));
    bem.addMemo(QStringLiteral("detSituacao"), QRectF(350, 0, 150, 12), QString::fromUtf8("[frpCampos.\"Situação\"]"));
    bem.addMemo(QStringLiteral("detTaxa"), QRectF(500, 0, 200, 12),
                QString::fromUtf8("Taxa: [FORMATFLOAT('#,##0.00', [frpCampos.\"Taxa de depreciação\"])]"));
    bem.addMemo(QStringLiteral("detContaBem"), QRectF(0, 14, 350, 12), QStringLiteral("Conta: [frpCampos.\"Conta do bem\"]"));
    bem.addMemo(QStringLiteral("detCentroCusto"), QRectF(350, 14, 350, 12), QStringLiteral("Centro de custo: [frpCampos.\"Centro de custo\"]"));
    // the acquisition, the base month when there is one, and the asset it is attached to
    bem.addMemo(QStringLiteral("detAquisicao"), QRectF(0, 28, 250, 12),
                QString::fromUtf8("[IIF(LENGTH(STR([frpCampos.\"Data de aquisição\"])) = 0, '', 'Aquisição: ' + "
                                  "FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"Data de aquisição\"]) + ' R$ ' + "
                                  "FORMATFLOAT('#,##0.00', [frpCampos.\"Valor de aquisição\"]))]"));
    // An empty date prints nothing, and so does one in 1900 or earlier: 01/01/1900 leaves the memo
    // blank, while 15/03/2010 prints "Data base: 15/03/2010".
    bem.addMemo(QStringLiteral("detDataBase"), QRectF(250, 28, 150, 12),
                QStringLiteral("[IIF(LENGTH(STR([frpCampos.\"Data base\"])) = 0, '', IIF(YEAROF([frpCampos.\"Data base\"]) > 1900, "
                               "'Data base: ' + FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"Data base\"]), ''))]"));
    bem.addMemo(QStringLiteral("detAgregado"), QRectF(400, 28, 300, 12), QStringLiteral("Agregado: [frpCampos.\"Agregado\"]"));
    report::Band &saldo = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndSaldo"), QRectF(0, 106, 700, 13));
    saldo.setDataset(QStringLiteral("frpCampos"));
    saldo.addMemo(QStringLiteral("detGrupo"), QRectF(0, 0, 160, 12), QString::fromUtf8("[frpCampos.\"Descrição do grupo\"]"));
    saldo.addMemo(QStringLiteral("detConta"), QRectF(160, 0, 110, 12), QStringLiteral("[frpCampos.\"Conta\"]"));
    saldo.addMemo(QStringLiteral("detDescricaoConta"), QRectF(270, 0, 250, 12), QString::fromUtf8("[frpCampos.\"Descrição da conta\"]"));
    // the analytic ledger shows the opening balance beside the group, the others the closing one
    const QString beside = membro == assets::TMembroDoRazao::Analitico ? QStringLiteral("SaldoAnterior") : QStringLiteral("Saldo");
    // The column chosen above goes into the expression, so the analytic ledger formats
    // [frpCampos."SaldoAnterior"] and the other two [frpCampos."Saldo"].
    saldo.addMemo(QStringLiteral("detSaldo"), QRectF(520, 0, 180, 12),
                  QStringLiteral("Saldo: R$ ") + MoedaDoRazao(QStringLiteral("[frpCampos.\"%1\"]").arg(beside)))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &linhas = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndLancamentos"), QRectF(0, 124, 700, 13));
    linhas.setDataset(QStringLiteral("frpLancamentos"));
    linhas.addMemo(QStringLiteral("detDescricao"), QRectF(20, 0, 240, 12), QString::fromUtf8("[frpLancamentos.\"Descrição\"]"));
    linhas.addMemo(QStringLiteral("detValor"), QRectF(260, 0, 110, 12), MoedaDoRazao(QStringLiteral("[frpLancamentos.\"Valor\"]")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    linhas.addMemo(QStringLiteral("detSaldoLinha"), QRectF(380, 0, 110, 12), MoedaDoRazao(QStringLiteral("[frpLancamentos.\"Saldo\"]")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &cabIndice = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabIndice"), QRectF(0, 140, 700, 13));
    // The header is tied by name to the band added next, so the two names must change together.
    // Its text is the Indice variable that CriarTelaDeVisualizacao sets.
    cabIndice.setDataBand(QStringLiteral("bndIndice"));
    cabIndice.addMemo(QStringLiteral("detIndice"), QRectF(20, 0, 240, 12), QStringLiteral("[Indice]"));
    report::Band &indice = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndIndice"), QRectF(0, 156, 700, 13));
    indice.setDataset(QStringLiteral("frpLancamentosComIndice"));
    indice.addMemo(QStringLiteral("detDescricaoIndice"), QRectF(20, 0, 240, 12), QString::fromUtf8("[frpLancamentosComIndice.\"Descrição\"]"));
    indice.addMemo(QStringLiteral("detValorIndice"), QRectF(260, 0, 110, 12), IndiceDoRazao(QStringLiteral("[frpLancamentosComIndice.\"Valor\"]")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    indice.addMemo(QStringLiteral("detSaldoIndice"), QRectF(380, 0, 110, 12), IndiceDoRazao(QStringLiteral("[frpLancamentosComIndice.\"Saldo\"]")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// The steps depend on each other: the work tables are written, Campos opens on one of them, the
// controls are created, and Inicializar runs last, when all of these are in place.
TRazaoDoAtivo::TRazaoDoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                             assets::TMembroDoRazao membro)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Membro(membro), titulo_(titulo)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (ModuloDados) {
        // Writes an empty ledger first, since the query on #tmpSaldos below needs that table on
        // this connection before any month has been read.
        assets::GravarRazaoDoAtivo(ModuloDados->Empresa, {});
        Campos.setConnection(&ModuloDados->Empresa);
    }
    // The impossible condition yields the columns of the balances without any row.
    Campos.setSql(QStringLiteral("select * from #tmpSaldos where 1=0"));
    Campos.open();
    auto *campos = new QFormLayout;
    // any day of the month stands for it
    edtMes = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtMes"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The current month is the latest that can be chosen. With a server date of 10/03/2024 the
    // limit is 31/03/2024 and the date proposed is 29/02/2024.
    edtMes->setMaximumDate(UltimoDiaDoMes(hoje));
    // Goes back a month from the first day, which exists in every month, and only then moves to
    // the last day.
    edtMes->setDate(UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), -1)));
    campos->addRow(QString::fromUtf8("Mês para emissão:"), edtMes);
    // In the other two ledgers the box stays null, which CriarTelaDeVisualizacao tests before
    // reading it.
    if (membro == assets::TMembroDoRazao::PorOcorrencia) {
        cbxOcorrencia = new QComboBox(pgnOpcoes);
        cbxOcorrencia->setObjectName(QStringLiteral("cbxOcorrencia"));
        // These texts are more than captions: the chosen one is passed to LerRazaoDoAtivo as the
        // description to keep, so rewording one changes what is selected.
        cbxOcorrencia->addItems({QStringLiteral("Baixa"), QString::fromUtf8("Adição"), QString::fromUtf8("Depreciação"), QString::fromUtf8("Correção")});
        campos->addRow(QString::fromUtf8("Ocorrência"), cbxOcorrencia);
    }
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(campos, 4, 0, 1, 2);
    Inicializar();
}

// Depends on the index read into dados_ by CriarTelaDeVisualizacao. The locale is fixed, so a
// value of 1.0641 prints as 1,0641 whatever the machine's settings.
QString TRazaoDoAtivo::DescricaoDasOpcoes()
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return dados_.Indice + QStringLiteral(": ") + br.toString(dados_.ValorIndice, 'f', 4) + QStringLiteral("\r\n") +
           QString::fromUtf8("Mês para emissão: ") + br.toString(edtMes->date(), QStringLiteral("MMMM/yyyy"));
}

// Needs the data module, which is used here without a test. When the reading raises, no preview
// has been created yet and dados_ keeps its former content.
TVisualizacaoDeRelatorio *TRazaoDoAtivo::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    // The index of the month first: without it there is no report.
    dados_ = assets::LerRazaoDoAtivo(ModuloDados->Empresa, ModuloDados->Geral, edtMes->date(), Membro,
                                     cbxOcorrencia ? cbxOcorrencia->currentText() : QString());
    auto *tela = new TRazaoDoAtivoVisualizacao(ui::mainWindow(), titulo_, Membro);
    // Gives the header of the index lines its text, so it must be set before the report is run.
    tela->Relatorio.variables().setValue(QStringLiteral("Indice"), dados_.Indice, QStringLiteral(" Razão"));
    return tela;
}

// Without the base call, the analytic ledger stays sorted by NUMBEM, Grupo and Tipo as its query
// was written.
void TRazaoDoAtivo::AplicarOrdem()
{
    // the analytic ledger keeps its own order
    if (Membro != assets::TMembroDoRazao::Analitico)
        TRelatorioFrp::AplicarOrdem();
}

// Masks a copy, so dados_ keeps the codes as read and a second call does not mask an already
// masked account.
void TRazaoDoAtivo::PassarParametros()
{
    // the accounts as the month's plan writes them
    assets::TDadosDoRazao dados = dados_;
    // Any day chosen in a month asks for the same mask: 5 and 20 March both use 31 March.
    const QString mascara = ObterMascaraPlano(UltimoDiaDoMes(edtMes->date()));
    for (assets::TSaldoDoRazao &s : dados.Saldos) {
        s.Conta = assets::ContaMascarada(s.Conta, mascara);
        s.ContaDoBem = assets::ContaMascarada(s.ContaDoBem, mascara);
    }
    assets::GravarRazaoDoAtivo(ModuloDados->Empresa, dados);
}

TRazaoAnaliticoAtivo::TRazaoAnaliticoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRazaoDoAtivo(dono, std::move(solicitante), QStringLiteral("RazaoAnaliticoAtivo"), QString::fromUtf8("Razão auxiliar analítico"),
                    assets::TMembroDoRazao::Analitico)
{
}

TRelatorioBensDepreciados::TRelatorioBensDepreciados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRazaoDoAtivo(dono, std::move(solicitante), QStringLiteral("RelatorioBensDepreciados"), QStringLiteral("Relatório Bens Depreciados"),
                    assets::TMembroDoRazao::Depreciados)
{
}

// Despite its name, this window is not limited to write-offs: the member it passes brings up the
// box with the four occurrences.
TRelatorioBaixaAtivo::TRelatorioBaixaAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRazaoDoAtivo(dono, std::move(solicitante), QStringLiteral("RelatorioBaixaAtivo"), QString::fromUtf8("Razão por Ocorrências"),
                    assets::TMembroDoRazao::PorOcorrencia)
{
}

void AbrirRazaoAnaliticoAtivo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoAnaliticoAtivo(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioBensDepreciados(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioBensDepreciados(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioBaixaAtivo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioBaixaAtivo(ui::mainWindow(), std::move(solicitante)));
}

// The requester is taken by value and left unnamed, so it is released as the exception leaves.
void AbrirRelatorioApuracaoBem(std::unique_ptr<TSolicitante>)
{
    throw EErro(QStringLiteral("Em desenvolvimento"));
}
