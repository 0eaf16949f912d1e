/*
 * Shows the chart-of-accounts headers of LCBA1Hdr in a grid, either to maintain them or to pick
 * the working plan. In maintenance, dataset hooks send each post and deletion through the plan
 * rules before it reaches the table. In selection the rows are read-only and the chosen number
 * goes to MDConsultas. AbrirPlanoContasManutencao runs the window modally, destroys it and, after
 * maintenance, reloads the working plan.
 */
#include "Cb/plano/PlanoContasManutencao.h"

#include "Cb/plano/RegrasDoPlano.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TPlanoContasManutencao::TPlanoContasManutencao(QWidget *dono, bool selecao, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), selecao_(selecao)
{
    setObjectName(QStringLiteral("PlanoContasManutencao"));
    setWindowTitle(selecao ? QStringLiteral("Plano de Contas: Seleção") : QStringLiteral("Plano de Contas: Manutenção"));
    // Checked before anything is built, because the query and both hooks use the company
    // connection held by ModuloDados.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    if (!MDConsultas)
        CriarMDConsultas();

    auto *l = new QVBoxLayout(this);
    grdPlanos = new TGradeEdicao(this);
    grdPlanos->setObjectName(QStringLiteral("grdPlanos"));
    // Each entry gives field name, column width and title, separated by tabs.
    grdPlanos->setSelected({QStringLiteral("Data\t12\tVigência"), QStringLiteral("NUMPLC\t8\tNúmero"),
                            QStringLiteral("MASCPCONTA\t30\tMáscara")});
    l->addWidget(grdPlanos, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);
    // The button exists in both modes and is only hidden in maintenance, so the pointer stays
    // valid.
    btnSelecionar->setVisible(selecao);
    connect(btnSelecionar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TPlanoContasManutencao::btnSelecionarClick"), [this] { btnSelecionarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        // The result ends a modal run; close() is needed only when the window was opened without
        // one.
        ui::setModalResult(this, int(ui::ModalResult::Cancel));
        if (!ui::isShownModally(this))
            close();
    });

    qryPlanos.setConnection(&ModuloDados->Empresa);
    qryPlanos.setLockType(selecao ? db::LockType::ReadOnly : db::LockType::Optimistic);
    qryPlanos.setSql(QStringLiteral("select * from LCBA1Hdr order by Data"));
    ModuloDados->LigarDataSet(qryPlanos);
    // Hooks are set before the dataset opens, so no edit can be posted or row deleted without
    // passing them.
    qryPlanos.beforePost.set([this](db::Dataset &d) { qryPlanosBeforePost(d); });
    qryPlanos.beforeDelete.set([this](db::Dataset &d) { qryPlanosBeforeDelete(d); });
    grdPlanos->setDataSource(&dtsPlanos);
    // Captured once, at opening: the red mark stays on this plan number for as long as the window
    // lives.
    const int trabalho = MDConsultas ? MDConsultas->ObterNUMPLC() : 0;
    grdPlanos->CorDaCelula = [this, trabalho](int, db::Field *, bool atual) {
        // An invalid QColor leaves the cell's usual colour. The current cell keeps it, and so does
        // the whole grid while a row is being inserted.
        if (atual || qryPlanos.state() == db::DatasetState::Insert)
            return QColor();
        const db::Field *numero = qryPlanos.findField(QStringLiteral("NUMPLC"));
        return numero && !numero->isNull() && numero->asInteger() == trabalho ? QColor(Qt::red) : QColor();
    };
    qryPlanos.open();
    resize(420, 300);
    InicializarCustomizacao();
}

TPlanoContasManutencao::~TPlanoContasManutencao()
{
    // The child widgets go first, while the dataset and data source the grid uses still exist.
    // Left to the QWidget destructor, they would be deleted after this class's own members.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TPlanoContasManutencao::qryPlanosBeforePost(db::Dataset &d)
{
    TCabecalhoDoPlano plano;
    const db::Field &numero = d.fieldByName(QStringLiteral("NUMPLC"));
    const db::Field &data = d.fieldByName(QStringLiteral("Data"));
    const db::Field &mascara = d.fieldByName(QStringLiteral("MASCPCONTA"));
    // A null number becomes 0 and a null date an invalid QDate, so the validation receives plain
    // values instead of nulls.
    plano.numero = numero.isNull() ? 0 : numero.asInteger();
    plano.data = data.isNull() ? QDate() : data.asDateTime().date();
    plano.mascara = mascara.asString();
    // Only an edited row has earlier values to compare with; on insertion the original fields keep
    // their defaults.
    if (d.state() == db::DatasetState::Edit) {
        plano.numeroOriginal = numero.oldValue().toInt();
        plano.mascaraOriginal = mascara.oldValue().toString();
    }
    ValidarCabecalhoDoPlano(ModuloDados->Empresa, plano);
}

void TPlanoContasManutencao::qryPlanosBeforeDelete(db::Dataset &d)
{
    // Runs before the row is removed, so an error raised by the check stops the deletion.
    VerificarExclusaoDoPlano(ModuloDados->Empresa, d.fieldByName(QStringLiteral("NUMPLC")).asInteger());
}

void TPlanoContasManutencao::btnSelecionarClick()
{
    // With no plan listed there is no number to select, so the window simply stays open.
    if (qryPlanos.isEmpty())
        return;
    TAmpulheta ampulheta;
    MDConsultas->SelecionarPlanoDeContas(qryPlanos.fieldByName(QStringLiteral("NUMPLC")).asInteger());
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    if (!ui::isShownModally(this))
        close();
}

void AbrirPlanoContasManutencao(bool selecao, std::unique_ptr<TSolicitante> solicitante)
{
    // The QPointer turns null if the window is destroyed during the modal run, for instance by its
    // parent, and the delete that follows then does nothing.
    QPointer<TPlanoContasManutencao> janela = new TPlanoContasManutencao(ui::mainWindow(), selecao, std::move(solicitante));
    ui::runModal(janela);
    delete janela.data();
    // The working plan's row may have changed: its mask and date are read again.
    if (!selecao && MDConsultas && MDConsultas->ObterNUMPLC() > 0)
        MDConsultas->SelecionarPlanoDeContas(MDConsultas->ObterNUMPLC());
}
