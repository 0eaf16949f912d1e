/*
 * Reports purchase authorisations logged in RegMov and looks up the related document, order and
 * input for each one. The preview has a master dataset, qryRegMov, and three details, Docpag,
 * Pedido and Ref, linked to it through dtsRegMov. The options window contributes a period, which
 * PassarParametros copies into the master's parameters. Most values are text pairs extracted from
 * Complemento, so numbers are checked before they reach the budget functions.
 */
#include "mainwindow/servicos/RelatorioDeAutorizacoesForaDoPadrao.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>

namespace {

// A pair of the log text as a whole number, or null when it holds anything else: one release
// with a mistyped text must not stop the report.
QString NumeroDoPar(const char *nome)
{
    // QLatin1String reads one byte per character, so nome must be plain ASCII, as "Insumo" and
    // "Obra" are.
    const QString valor = QStringLiteral("dbo.ExtrairValor('%1',RegMov.Complemento)").arg(QLatin1String(nome));
    // One arg call fills the three %1 markers; the other percent signs belong to the LIKE pattern
    // and stay, as no digit follows them. The pattern finds any character that is not a digit: '
    // 123 ' gives 123, while '12a', '12.5', '-5' and an empty text give null, since the case has
    // no else.
    return QStringLiteral("case when ltrim(rtrim(%1)) <> '' and ltrim(rtrim(%1)) not like '%[^0-9]%' then convert(int,%1) end")
        .arg(valor);
}

// Wrapping the select as t lets a condition at the final marker use aliases such as Obra or [Qtde
// orçada], which a where inside the same select could not name. In the two budget calls %1 is the
// input and %2 the works, and the two-argument arg replaces both in one pass. The period test
// compares whole days, so entries of the first and last day count whatever their hour. The aliases
// Interno, Pedido and Insumo are also the parameter names of the detail queries, so they must
// change together.
QStringList ComandoDoRegMov()
{
    return {QStringLiteral("select * from("),
            QStringLiteral("Select "),
            QStringLiteral("dbo.ExtrairValor('Obra',RegMov.Complemento) as Obra,"),
            QStringLiteral("dbo.ExtrairValor('Autorizador',RegMov.Complemento) as Autorizador,"),
            QStringLiteral("dbo.ExtrairValor('Pedido',RegMov.Complemento) as Pedido,"),
            QStringLiteral("dbo.ExtrairValor('Número',RegMov.Complemento) as Interno,"),
            QStringLiteral("dbo.ExtrairValor('Insumo',RegMov.Complemento) as Insumo,"),
            QStringLiteral("dbo.ExtrairValor('Qtde',RegMov.Complemento) as Quantidade,"),
            QStringLiteral("dbo.ExtrairValor('Saldo',RegMov.Complemento) as Saldo,"),
            QStringLiteral("dbo.ExtrairValor('Valor',RegMov.Complemento) as Valor,"),
            QStringLiteral("dbo.ObterQtdeInsumoObra(%1,%2) as [Qtde orçada],").arg(NumeroDoPar("Insumo"), NumeroDoPar("Obra")),
            QStringLiteral("dbo.ObterValorOrçadoInsumoObra(%1,%2) as [Valor orçado],").arg(NumeroDoPar("Insumo"), NumeroDoPar("Obra")),
            QStringLiteral("Hora as Data, Operador ,Tipo, Tabela"),
            QStringLiteral("from  RegMov"),
            QStringLiteral("where RegMov.TIPO in ('Autorização compra obra','Autorização pedido compra obra') "),
            QStringLiteral("and DATEDIFF(DAY,HORA,:Inicio)<=0 AND DATEDIFF(DAY,HORA,:Fim)>=0"),
            QStringLiteral(")t"),
            QStringLiteral("/*where*/")};
}

// Columns without rows. It leaves out the quantity, balance, value and budget columns of the full
// command; the names it does give are all found there.
const QString kCamposDasAutorizacoes = QStringLiteral(
    "select * from(Select dbo.ExtrairValor('Obra',Complemento) as Obra,dbo.ExtrairValor('Autorizador',Complemento) as Autorizador,"
    "dbo.ExtrairValor('Pedido',Complemento) as Pedido,dbo.ExtrairValor('Número',Complemento) as Interno,"
    "dbo.ExtrairValor('Insumo',Complemento) as Insumo,Hora as Data,Operador,Tipo,Tabela from RegMov where 1=0)t");

}

TRelatorioDeAutorizacoesForaDoPadraoVisualizacao::TRelatorioDeAutorizacoesForaDoPadraoVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("RelatorioDeAutorizacoesForaDoPadraoVisualizacao"), QString())
{
    setWindowTitle(QStringLiteral("Relatório de autorizacões fora do padrão - Visualização"));
    if (ModuloDados) {
        qryRegMov.setConnection(&ModuloDados->EmpresaAdm);
        // The log is read from EmpresaAdm, while the documents, orders and inputs come from
        // Empresa, so the details cannot share the master's connection.
        for (db::Dataset *d : {&Docpag, &Pedido, &Ref}) {
            d->setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(*d);
        }
    }
    qryRegMov.setLockType(db::LockType::ReadOnly);
    qryRegMov.setCommandTimeout(0);
    qryRegMov.setSql(ComandoDoRegMov());
    // Set before the details point to it below. A detail reads its parameter from the master's
    // current row: with Pedido 512 on the release, the Pedido query looks for numped 512.
    dtsRegMov.setDataset(&qryRegMov);
    Docpag.setSql(QStringList{QStringLiteral("SELECT DOCPAG.CODDOC,DOCPAG.NUMDOC,DOCPAG.SERDOC,"),
                              QStringLiteral("DOCPAG.TIPO,NUMCAD,NOMECAD"), QStringLiteral("FROM DOCPAG "),
                              QStringLiteral("INNER JOIN CADASTRO ON CADASTRO.NUMCAD=DOCPAG.FORNECEDOR"),
                              QStringLiteral("WHERE NUMINT=:Interno")});
    Pedido.setSql(QStringList{QStringLiteral("SELECT numcad,nomecad from pedido"),
                              QStringLiteral("inner join cadastro on cadastro.numcad=pedido.fornecedor"),
                              QStringLiteral("where numped=:Pedido")});
    Ref.setSql(QStringLiteral("SELECT * FROM REF where NUMREF=:Insumo"));
    for (db::Dataset *d : {&Docpag, &Pedido, &Ref}) {
        d->setLockType(db::LockType::ReadOnly);
        d->setMasterSource(&dtsRegMov);
    }
    // The master comes first, ahead of the details that depend on its row.
    Consultas << &qryRegMov << &Docpag << &Pedido << &Ref;
    // The master takes over the name "frpCampos" and the details get names of their own. These
    // four names are what the template can refer to, so the template is loaded after them.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryRegMov);
    Relatorio.addDataset(QStringLiteral("frpDocpag"), Docpag);
    Relatorio.addDataset(QStringLiteral("frpPedido"), Pedido);
    Relatorio.addDataset(QStringLiteral("frpRef"), Ref);
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("RelatorioDeAutorizacoesForaDoPadrao"), Relatorio);
    modelos::RegistrarSemDominio(Relatorio);
}

TRelatorioDeAutorizacoesForaDoPadrao::TRelatorioDeAutorizacoesForaDoPadrao(QWidget *dono,
                                                                           std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeAutorizacoesForaDoPadrao"));
    setWindowTitle(QStringLiteral("Relatório de autorizacões fora do padrão"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(kCamposDasAutorizacoes);
    Campos.open();
    const modelos::TGrupoDoPeriodo periodo = modelos::GrupoDoPeriodo(pgnOpcoes);
    edtDataInicial = periodo.Inicio;
    edtDataFinal = periodo.Fim;
    // The period group goes to row 4, column 0 of the options page; with a layout that is not a
    // grid this step is skipped.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(periodo.Grupo, 4, 0);
    // The dates are handed to MemoriaLocal before restore() runs at the end, so that it has
    // something to fill.
    modelos::GuardarDatas(MemoriaLocal, {edtDataFinal, edtDataInicial});
    MemoriaLocal.beforeRestore = [this] { MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName())); };
    Inicializar();
    RestaurarMemorias();
    MemoriaLocal.restore();
}

void TRelatorioDeAutorizacoesForaDoPadrao::GravarMemorias()
{
    // The base class saves its own values first; the period then goes to MemoriaLocal under the
    // same suffix-free name that beforeRestore uses.
    TRelatorioFrp3::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TRelatorioDeAutorizacoesForaDoPadrao::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeAutorizacoesForaDoPadraoVisualizacao(ui::mainWindow());
}

void TRelatorioDeAutorizacoesForaDoPadrao::PassarParametros()
{
    // A null result, from a missing preview or one of another type, leaves the parameters
    // untouched.
    auto *tela = qobject_cast<TRelatorioDeAutorizacoesForaDoPadraoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Midnight is enough for both ends, as the query compares days and not hours. No line of the
    // command is replaced here.
    tela->qryRegMov.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
    tela->qryRegMov.paramByName(QStringLiteral("Fim")).setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
}

void AbrirRelatorioDeAutorizacoesForaDoPadrao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeAutorizacoesForaDoPadrao(ui::mainWindow(), std::move(solicitante)));
}
