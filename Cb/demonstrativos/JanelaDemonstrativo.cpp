#include "Cb/demonstrativos/JanelaDemonstrativo.h"

#include "Cb/demonstrativos/MotorDemonstrativo.h"
#include "Cb/demonstrativos/TituloDoDemonstrativo.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDemonstrativo::TDemonstrativo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("Demonstrativo"));
    setWindowTitle(QStringLiteral("Demonstrativo de resultados"));
    auto *l = new QVBoxLayout(this);
    Titulo = new TTituloDoDemonstrativo(this);
    // the delete and the duplicate are offered wherever a title is chosen
    Titulo->OferecerMenu(true);
    l->addWidget(Titulo);
    l->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);
    resize(520, 140);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    InicializarCustomizacao();
}

TDemonstrativo::~TDemonstrativo()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void AbrirDemonstrativo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDemonstrativo(ui::mainWindow(), std::move(solicitante)));
}

void RegistrarDemonstrativos()
{
    RegistrarAcoesDoModulo(QStringLiteral("Cb"),
                           {{itm::imDemonstrativoResultados, [](const TPedidoDoMenu &p) { AbrirDemonstrativo(p.Solicitante()); }}});
    demonstrativo::RegistrarMotorDoDemonstrativo();
}
