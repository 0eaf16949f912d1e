#include "mainwindow/servicos/RelatorioDeAprovacaoEEstorno.h"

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
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int kLinhaDoTipoDasAprovacoes = 7;

const QString kCamposDasAprovacoes = QStringLiteral(
    "select * from(Select dbo.ExtrairValor('Obra',Complemento) as Obra,dbo.ExtrairValor('Nome',Complemento) as DescObra,"
    "dbo.ExtrairValor('Início',Complemento) as Início,dbo.ExtrairValor('Duração',Complemento) as Duração,"
    "Hora as Data,Operador,Tipo,Tabela,Complemento from RegMov where 1=0)t");

}

TRelatorioDeAprovacaoEEstornoVisualizacao::TRelatorioDeAprovacaoEEstornoVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("RelatorioDeAprovacaoEEstornoVisualizacao"), QString())
{
    if (ModuloDados)
        qryRegMov.setConnection(&ModuloDados->EmpresaAdm);
    qryRegMov.setLockType(db::LockType::ReadOnly);
    qryRegMov.setSql(QStringList{
        QStringLiteral("Select "),
        QStringLiteral("  dbo.ExtrairValor('Obra',Complemento) as Obra,"),
        QStringLiteral("  dbo.ExtrairValor('Nome',Complemento) as DescObra,"),
        QStringLiteral("  dbo.ExtrairValor('Início',Complemento) as Início,"),
        QStringLiteral("  dbo.ExtrairValor('Duração',Complemento) as Duração,   Hora as Data, Operador, Tipo, Tabela, Complemento"),
        QStringLiteral("from  RegMov"),
        QStringLiteral("where DateDiff(Day, Hora, :Inicio)  <=0 and DateDiff(Day, Hora, :Fim) >=0"),
        QStringLiteral("/*Linha 7*/"),
        QString(),
    });
    Consultas << &qryRegMov;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryRegMov);
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("RelatorioDeAprovacaoEEstorno"), Relatorio);
    modelos::RegistrarSemDominio(Relatorio);
}

TRelatorioDeAprovacaoEEstorno::TRelatorioDeAprovacaoEEstorno(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeAprovacaoEEstorno"));
    setWindowTitle(QStringLiteral("Relatorio de Aprovação e Estorno"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(kCamposDasAprovacoes);
    Campos.open();
    auto *situacao = new QGroupBox(QStringLiteral(" Situação "), pgnOpcoes);
    situacao->setObjectName(QStringLiteral("grpSituacao"));
    auto *s = new QVBoxLayout(situacao);
    cbxAprovados = new QCheckBox(QStringLiteral("Aprovados"), situacao);
    cbxAprovados->setObjectName(QStringLiteral("cbxAprovados"));
    cbxEstornados = new QCheckBox(QStringLiteral("Estornados"), situacao);
    cbxEstornados->setObjectName(QStringLiteral("cbxEstornados"));
    s->addWidget(cbxAprovados);
    s->addWidget(cbxEstornados);
    const modelos::TGrupoDoPeriodo periodo = modelos::GrupoDoPeriodo(pgnOpcoes);
    edtDataInicial = periodo.Inicio;
    edtDataFinal = periodo.Fim;
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(situacao, 4, 0);
        grade->addWidget(periodo.Grupo, 5, 0);
    }
    modelos::GuardarDatas(MemoriaLocal, {edtDataFinal, edtDataInicial});
    MemoriaLocal.addBoolean(QStringLiteral("cbxAprovados.Checked"), [this] { return cbxAprovados->isChecked(); },
                            [this](bool v) { cbxAprovados->setChecked(v); });
    MemoriaLocal.addBoolean(QStringLiteral("cbxEstornados.Checked"), [this] { return cbxEstornados->isChecked(); },
                            [this](bool v) { cbxEstornados->setChecked(v); });
    MemoriaLocal.beforeRestore = [this] { MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName())); };
    Inicializar();
    RestaurarMemorias();
    MemoriaLocal.restore();
}

void TRelatorioDeAprovacaoEEstorno::GravarMemorias()
{
    TRelatorioFrp3::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

QString TRelatorioDeAprovacaoEEstorno::CondicaoDoTipo() const
{
    if (cbxAprovados->isChecked() && !cbxEstornados->isChecked())
        return QStringLiteral("and Tipo ='Aprovação de orçamento'");
    if (cbxEstornados->isChecked() && !cbxAprovados->isChecked())
        return QStringLiteral("and Tipo ='Estorno aprovação de orçamento'");
    return QStringLiteral("and Tipo in('Aprovação de orçamento','Estorno aprovação de orçamento')");
}

TVisualizacaoDeRelatorio *TRelatorioDeAprovacaoEEstorno::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeAprovacaoEEstornoVisualizacao(ui::mainWindow());
}

void TRelatorioDeAprovacaoEEstorno::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioDeAprovacaoEEstornoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->qryRegMov.close();
    tela->qryRegMov.setSqlLine(kLinhaDoTipoDasAprovacoes, CondicaoDoTipo());
    tela->qryRegMov.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
    tela->qryRegMov.paramByName(QStringLiteral("Fim")).setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
}

void AbrirRelatorioDeAprovacaoEEstorno(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeAprovacaoEEstorno(ui::mainWindow(), std::move(solicitante)));
}
