/*
 * Opens the windows that run and undo the monthly calculation of the fixed assets, and shows how a
 * run goes. The two Abrir functions check the stored closing month and then show a window whose
 * month boxes are limited to what the engine accepts. OK on the calculation window creates the
 * progress window, ties it to the engine through ProgressoNaJanela and calls Executar directly,
 * and the engine asks for the cancel flag before each month it works on. Errors become rows in the
 * progress window's list. The company parameters are reopened after a run or an undo, because the
 * closing month may have moved.
 */
#include "assets/calculo/CalculoAtivo.h"

#include "assets/calculo/CalculoDoAtivo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The box shows month and year, but its date still carries a day. The engine takes the last day of
// the month from the calculation box and the first day from the undo box before it uses them.
QDateEdit *CampoDeMes(QWidget *dono, const char *nome)
{
    auto *e = new QDateEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

// The stretches keep the buttons at the bottom right, below whatever fields the caller put in the
// column. The pair is in the order OK, Cancelar; both have the same type, so a swap in the
// callers' std::tie would still compile.
std::pair<QPushButton *, QPushButton *> Botoes(QWidget *dono, QVBoxLayout *coluna)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), dono);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), dono);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    linha->addWidget(ok);
    linha->addWidget(cancelar);
    coluna->addStretch();
    coluna->addLayout(linha);
    return {ok, cancelar};
}

// The run tells the progress window how far it went; the window's cancel ends the run.
class ProgressoNaJanela : public assets::TProgressoDoCalculo {
public:
    explicit ProgressoNaJanela(TCalculoAtivoEvolucao &janela) : janela_(janela) {}
    void Fase(const QString &texto) override { janela_.DefinirFase(texto); }
    void Bens(int quantidade) override
    {
        // QProgressBar shows a busy animation for a range of 0 to 0, so an empty selection gets a
        // maximum of 1.
        janela_.pgbEvolucao->setRange(0, std::max(quantidade, 1));
        janela_.pgbEvolucao->setValue(0);
    }
    void Meses(int quantidade) override
    {
        // A one-month run sends 0, which hides the month bar and leaves the asset bar to show the
        // progress.
        janela_.pgbPeriodo->setVisible(quantidade > 0);
        janela_.pgbPeriodo->setRange(0, std::max(quantidade, 1));
        meses_ = quantidade;
    }
    void MesFeito() override { janela_.pgbPeriodo->setValue(janela_.pgbPeriodo->value() + 1); }
    void BemFeito() override
    {
        janela_.pgbEvolucao->setValue(janela_.pgbEvolucao->value() + 1);
        janela_.pgbPeriodo->setValue(0);
    }
    bool Cancelado() override { return janela_.Cancelado(); }

private:
    TCalculoAtivoEvolucao &janela_;
    int meses_ = 0;
};

}

TCalculoAtivoEvolucao::TCalculoAtivoEvolucao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("CalculoAtivoEvolucao"));
    setWindowTitle(QString::fromUtf8("Cálculo do Ativo Imobilizado"));
    pgbPeriodo = new QProgressBar(this);
    pgbPeriodo->setObjectName(QStringLiteral("pgbPeriodo"));
    AdicionarAoCorpo(pgbPeriodo, 0);
    auto *lblErros = new QLabel(QStringLiteral("Erros:"), this);
    AdicionarAoCorpo(lblErros, 0);
    lstInfo = new QTreeWidget(this);
    lstInfo->setObjectName(QStringLiteral("lstInfo"));
    lstInfo->setRootIsDecorated(false);
    // AdicionarErro fills these columns by index, so the order must stay the same in both places.
    lstInfo->setHeaderLabels({QStringLiteral("Erro"), QStringLiteral("Bem"), QString::fromUtf8("Descrição"), QString::fromUtf8("Mês")});
    lstInfo->header()->resizeSection(0, 320);
    AdicionarAoCorpo(lstInfo, 1);
    lblImprimirInfo = new QLabel(QStringLiteral("<a href=\"#\">Imprimir</a>"), this);
    lblImprimirInfo->setObjectName(QStringLiteral("lblImprimirInfo"));
    // Stays hidden until btnOkClick finds rows in lstInfo at the end of a run.
    lblImprimirInfo->setVisible(false);
    lblImprimirInfo->installEventFilter(this);
    AdicionarAoCorpo(lblImprimirInfo, 0);
    resize(620, 380);
}

// An asset number of 0 and an invalid month leave their cells blank; btnOkClick passes both for an
// error of the run as a whole. The month name uses a fixed Brazilian Portuguese locale, whatever
// the desktop is set to.
void TCalculoAtivoEvolucao::AdicionarErro(const assets::TErroDoCalculo &erro)
{
    auto *item = new QTreeWidgetItem(lstInfo);
    item->setText(0, erro.Mensagem);
    item->setText(1, erro.Bem ? QString::number(erro.Bem) : QString());
    item->setText(2, erro.Descricao);
    item->setText(3, erro.Mes.isValid() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(erro.Mes, QStringLiteral("MMMM/yyyy")) : QString());
}

void TCalculoAtivoEvolucao::lblImprimirInfoClick()
{
    ImprimirListaDaEvolucao(QStringLiteral("Ativo Imobilizado: Erros no cálculo"), *lstInfo);
}

bool TCalculoAtivoEvolucao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblImprimirInfo && evento->type() == QEvent::MouseButtonRelease) {
        // Qt does not support exceptions leaving an event handler, so the call goes through
        // ExecutarProtegido.
        ExecutarProtegido(this, QStringLiteral("TCalculoAtivoEvolucao::lblImprimirInfoClick"), [this] { lblImprimirInfoClick(); });
        return true;
    }
    return TEvolucao::eventFilter(objeto, evento);
}

TCalculoAtivo::TCalculoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CalculoAtivo"));
    setWindowTitle(QString::fromUtf8("Ativo Imobilizado: Cálculo"));
    // The server's day is read once and kept: it limits the month box and is handed to the engine,
    // so both judge by the same day whether a month has ended.
    hoje_ = ModuloDados->ObterDataServidor();
    const assets::TParametrosDoAtivo p = assets::LerParametrosDoAtivo(ModuloDados->Empresa);
    const QDate primeiro = assets::PrimeiroMesDoCalculo(p, hoje_);

    auto *coluna = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    coluna->addLayout(campos);
    edtDataSaldo = CampoDeMes(this, "edtDataSaldo");
    edtDataSaldo->setEnabled(false);
    // Without a closing month the box falls back to two months before today, as
    // PrimeiroMesDoCalculo does.
    edtDataSaldo->setDate(p.DataSaldo.isValid() ? p.DataSaldo : SomarMeses(hoje_, -2));
    campos->addRow(QString::fromUtf8("Data dos saldos:"), edtDataSaldo);
    edtDataCalculo = CampoDeMes(this, "edtDataCalculo");
    // from the first month to calculate to the last one that has ended
    edtDataCalculo->setMinimumDate(primeiro);
    edtDataCalculo->setMaximumDate(UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje_), -1)));
    // Starts at the earliest month, so an untouched box means a one-month run.
    edtDataCalculo->setDate(primeiro);
    campos->addRow(QString::fromUtf8("Calcular até:"), edtDataCalculo);
    cbxSubstituir = new QCheckBox(QString::fromUtf8("Substituir cálculo efetuado"), this);
    cbxSubstituir->setObjectName(QStringLiteral("cbxSubstituir"));
    campos->addRow(QString(), cbxSubstituir);
    std::tie(btnOk, btnCancelar) = Botoes(this, coluna);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TCalculoAtivo::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    resize(360, 160);
    InicializarCustomizacao();
}

void TCalculoAtivo::btnOkClick()
{
    TAmpulheta ampulheta;
    // The progress window is a child of the main window, not of this one, so it outlives the
    // close() below.
    auto *evolucao = new TCalculoAtivoEvolucao(ui::mainWindow());
    Evolucao = evolucao;
    // Declared before calculo, which keeps a pointer to it and so must be destroyed first.
    ProgressoNaJanela progresso(*evolucao);
    assets::TCalculoDoAtivo calculo(ModuloDados->Empresa, ModuloDados->Geral, hoje_, ModuloDados->ObterNomeOperador());
    calculo.Progresso = &progresso;
    evolucao->Iniciar();
    evolucao->DefinirFase(QStringLiteral("Iniciando..."));
    try {
        // An ordinary exception from Executar, such as a refused month, becomes a row without an
        // asset, and the closing steps still run. EAbort is caught ahead of it, so it is not
        // listed, and goes to the outer handler.
        try {
            calculo.Executar(edtDataCalculo->date(), cbxSubstituir->isChecked());
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            evolucao->AdicionarErro({QString::fromUtf8(e.what()), 0, QString(), QDate()});
        }
        for (const assets::TErroDoCalculo &erro : calculo.Erros())
            evolucao->AdicionarErro(erro);
        // Fills the bar even if there were no assets; a cancelled run leaves it where it stopped.
        if (!calculo.Cancelado())
            evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        ModuloDados->ReabrirParametrosEmpresa();
        evolucao->DefinirFase(calculo.Resumo());
        evolucao->lblImprimirInfo->setVisible(evolucao->lstInfo->topLevelItemCount() > 0);
        evolucao->Terminar(true);
    } catch (...) {
        evolucao->Terminar(false);
        close();
        throw;
    }
    close();
}

TCalculoAtivoExclusao::TCalculoAtivoExclusao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CalculoAtivoExclusao"));
    setWindowTitle(QString::fromUtf8("Ativo Imobilizado: Exclusão do cálculo"));
    const assets::TParametrosDoAtivo p = assets::LerParametrosDoAtivo(ModuloDados->Empresa);
    auto *coluna = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    coluna->addLayout(campos);
    edtDataSaldo = CampoDeMes(this, "edtDataSaldo");
    edtDataSaldo->setEnabled(false);
    // Needs a valid closing month, which AbrirCalculoAtivoExclusao checks beforehand; the limits
    // below are derived from it.
    edtDataSaldo->setDate(p.DataSaldo);
    campos->addRow(QString::fromUtf8("Data dos saldos:"), edtDataSaldo);
    edtDataExclusao = CampoDeMes(this, "edtDataExclusao");
    // With September closed the box offers March to September, the same range
    // ExcluirCalculoDoAtivo checks again. It starts at September, which undoes that month alone.
    edtDataExclusao->setMinimumDate(PrimeiroDiaDoMes(SomarMeses(p.DataSaldo, -6)));
    edtDataExclusao->setMaximumDate(p.DataSaldo);
    edtDataExclusao->setDate(p.DataSaldo);
    campos->addRow(QString::fromUtf8("Excluir a partir de:"), edtDataExclusao);
    std::tie(btnOk, btnCancelar) = Botoes(this, coluna);
    connect(btnOk, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TCalculoAtivoExclusao::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    resize(360, 130);
    InicializarCustomizacao();
}

void TCalculoAtivoExclusao::btnOkClick()
{
    TAmpulheta ampulheta;
    // A refusal thrown here skips the reload and the close, so the window stays open with the
    // chosen month.
    assets::ExcluirCalculoDoAtivo(ModuloDados->Empresa, edtDataExclusao->date(), ModuloDados->ObterNomeOperador());
    ModuloDados->ReabrirParametrosEmpresa();
    close();
}

void AbrirCalculoAtivo(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    const QDate hoje = ModuloDados->ObterDataServidor();
    // With March closed, the first month ends on 30 April, so the window opens from 1 May on and
    // not yet on 30 April. This also keeps the month box's minimum from passing its maximum.
    if (hoje <= assets::PrimeiroMesDoCalculo(assets::LerParametrosDoAtivo(ModuloDados->Empresa), hoje))
        throw EErro(QString::fromUtf8("Próximo cálculo só pode ser efetuado após fim do mês"));
    MostrarForm(new TCalculoAtivo(ui::mainWindow(), std::move(solicitante)));
}

void AbrirCalculoAtivoExclusao(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    if (!assets::LerParametrosDoAtivo(ModuloDados->Empresa).DataSaldo.isValid())
        throw EErro(QString::fromUtf8("Não há cálculo a excluir, ir em Opções na guia Ativo para definir o Mês de fechamento"));
    MostrarForm(new TCalculoAtivoExclusao(ui::mainWindow(), std::move(solicitante)));
}
