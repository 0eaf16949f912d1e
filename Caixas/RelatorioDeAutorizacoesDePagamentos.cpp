/*
 * Lists the logged authorisations and withdrawals of payment of a period, through an options
 * window and a preview window. The options window builds its boxes and dates with a shared helper,
 * restores their last values and passes the filter on to the preview. The preview owns the query,
 * a union of a document half and an instalment half, each with a placeholder line for the kind and
 * its own pair of dates. PassarParametros fills both halves alike, so a filter added to one has to
 * be added to the other.
 */
#include "Caixas/RelatorioDeAutorizacoesDePagamentos.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

// Zero-based positions in the SQL list of the preview's constructor: its first "Select " is 0 and
// the marked comment lines fall on 8 and 20. A line added or removed above a marker shifts it, and
// the condition would then overwrite a real line of the query.
const int kLinhaDoTipoDosDocumentos = 8;
const int kLinhaDoTipoDasParcelas = 20;

const QString kCamposDasAutorizacoesDePagamento = QStringLiteral(
    "Select '' as Obra, '' as DescObra, '' as Início, '' as Duração, Hora as Data, Operador, Tipo, Tabela, Complemento from RegMov where Hora is null");

// The number a log pair holds, or null: a value that is not a number joins nothing.
QString NumeroDoRegistro(const char *nome)
{
    // An empty text cast to int gives 0 in SQL Server, so nullif makes it null first and the log
    // row joins no document instead of number 0.
    return QStringLiteral("cast(nullif(trim(dbo.ExtrairValor('%1', Regmov.Complemento)), '') as int)").arg(QString::fromUtf8(nome));
}

}

// In the instalment half valor is still docpag.valor, the value of the whole document; Parcela is
// null in the document half and the instalment's id in the other.
TRelatorioDeAutorizacoesDePagamentosVisualizacao::TRelatorioDeAutorizacoesDePagamentosVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("RelatorioDeAutorizacoesDePagamentosVisualizacao"), QString())
{
    setWindowTitle(QStringLiteral("Autorização e Desautorização de Pagamentos - Visualização"));
    if (ModuloDados)
        qryRegMov.setConnection(&ModuloDados->EmpresaAdm);
    qryRegMov.setLockType(db::LockType::ReadOnly);
    // each half has its own period parameters, set alike
    qryRegMov.setSql(QStringList{
        QStringLiteral("Select "),
        QStringLiteral("  docpag.numint, docpag.coddoc, docpag.numdoc, docpag.serdoc, cadastro.nomecad, docpag.historico, docpag.valor,"),
        QStringLiteral("  null as Parcela, Regmov.Hora as Data, Regmov.Operador, Regmov.Tipo, Regmov.Complemento"),
        QStringLiteral("from  RegMov"),
        QStringLiteral("left outer join docpag on docpag.numint = ") + NumeroDoRegistro("Número"),
        QStringLiteral("left outer join cadastro on cadastro.numcad=docpag.fornecedor"),
        QStringLiteral("where DateDiff(Day, Regmov.Hora, :Inicio)  <=0 and DateDiff(Day, Regmov.Hora, :Fim) >=0"),
        QStringLiteral("and upper(Regmov.Tabela) = 'DOCPAG'"),
        QStringLiteral("/*Linha 8*/"),
        QString(),
        QStringLiteral("union all"),
        QStringLiteral("Select"),
        QStringLiteral("  Docpagvc.numint, docpag.coddoc, docpag.numdoc, docpag.serdoc, cadastro.nomecad, docpag.historico, docpag.valor,"),
        QStringLiteral("  docpagvc.id as Parcela, Regmov.Hora as Data, Regmov.Operador, Regmov.Tipo, Regmov.Complemento"),
        QStringLiteral("from  RegMov"),
        QStringLiteral("left outer join docpagvc on docpagvc.id = ") + NumeroDoRegistro("Parcela"),
        QStringLiteral("left outer join docpag on docpag.numint=docpagvc.numint"),
        QStringLiteral("left outer join cadastro on cadastro.numcad=docpag.fornecedor"),
        QStringLiteral("where DateDiff(Day, Regmov.Hora, :Inicio2)  <=0 and DateDiff(Day, Regmov.Hora, :Fim2) >=0"),
        QStringLiteral("and upper(Regmov.Tabela) = 'DOCPAGVC'"),
        QStringLiteral("/*Linha 20*/"),
    });
    Consultas << &qryRegMov;
    // The name is taken away before it is given to qryRegMov, so that what the model binds to
    // "frpCampos" reads the log query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryRegMov);
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("RelatorioDeAutorizacoesDePagamentos"), Relatorio);
    modelos::RegistrarSemDominio(Relatorio);
}

TRelatorioDeAutorizacoesDePagamentos::TRelatorioDeAutorizacoesDePagamentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeAutorizacoesDePagamentos"));
    setWindowTitle(QStringLiteral("Autorização e Desautorização de Pagamentos"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(kCamposDasAutorizacoesDePagamento);
    Campos.open();
    opcoes_ = modelos::OpcoesDeSituacaoEPeriodo(pgnOpcoes, MemoriaLocal, QStringLiteral("gbxTipo"), QStringLiteral("Autorizados"),
                                                QStringLiteral("Desautorizados"));
    cbxAprovados = opcoes_.Primeiro;
    cbxEstornados = opcoes_.Segundo;
    edtDataInicial = opcoes_.Periodo.Inicio;
    edtDataFinal = opcoes_.Periodo.Fim;
    // Settings are kept under the object name without its numeric suffix, so that numbered windows
    // share one memory. The hook is set before the restore below, and GravarMemorias must use the
    // same name or the saved values would not be found again.
    MemoriaLocal.beforeRestore = [this] { MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName())); };
    Inicializar();
    RestaurarMemorias();
    MemoriaLocal.restore();
}

void TRelatorioDeAutorizacoesDePagamentos::GravarMemorias()
{
    TRelatorioFrp3::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

QString TRelatorioDeAutorizacoesDePagamentos::CondicaoDoTipo() const
{
    return modelos::CondicaoDeSituacao(opcoes_, QStringLiteral("Regmov.Tipo"), QString::fromUtf8("Autorização de pgto"), QString::fromUtf8("Desautorização de pgto"));
}

TVisualizacaoDeRelatorio *TRelatorioDeAutorizacoesDePagamentos::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeAutorizacoesDePagamentosVisualizacao(ui::mainWindow());
}

void TRelatorioDeAutorizacoesDePagamentos::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioDeAutorizacoesDePagamentosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->qryRegMov.close();
    // Each run overwrites the whole placeholder line, so the condition of an earlier run is
    // replaced and not added to.
    tela->qryRegMov.setSqlLine(kLinhaDoTipoDosDocumentos, CondicaoDoTipo());
    tela->qryRegMov.setSqlLine(kLinhaDoTipoDasParcelas, CondicaoDoTipo());
    // Midnight is enough for both ends because DateDiff(Day) counts date changes, not hours: an
    // entry logged on the 31st at 23:50 against an end of the 31st at 00:00 gives 0 and is listed.
    const QDateTime inicio(edtDataInicial->date(), QTime(0, 0)), fim(edtDataFinal->date(), QTime(0, 0));
    for (const char *nome : {"Inicio", "Inicio2"})
        tela->qryRegMov.paramByName(QString::fromLatin1(nome)).setValue(inicio);
    for (const char *nome : {"Fim", "Fim2"})
        tela->qryRegMov.paramByName(QString::fromLatin1(nome)).setValue(fim);
}

void AbrirRelatorioDeAutorizacoesDePagamentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeAutorizacoesDePagamentos(ui::mainWindow(), std::move(solicitante)));
}
