#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/controles/QuebraDeLinha_p.h"
#include "Repositorio/forms/erro/SuporteQVR.h"
#include "platform/os/TempFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLabel *rotuloClicavel(const QString &nome, const QString &texto, QWidget *pai, QObject *filtro)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setCursor(Qt::PointingHandCursor);
    rotulo->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    rotulo->installEventFilter(filtro);
    rotulo->setVisible(false);
    return rotulo;
}


}

TEvolucaoComLista::TEvolucaoComLista(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoComLista"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(dono ? dono->window()->windowTitle() : QStringLiteral("Evolução"));
    resize(490, 272);

    pnlPrincipal->setFixedHeight(73);
    lblFase->setText(QStringLiteral("Aguarde..."));
    lblImprimirLista = rotuloClicavel(QStringLiteral("lblImprimirLista"), QStringLiteral("Imprimir a lista abaixo"),
                                      pnlPrincipal, this);
    pnlPrincipal->layout()->addWidget(lblImprimirLista);

    lstOcorrencias = new QTreeWidget(this);
    lstOcorrencias->setObjectName(QStringLiteral("lstOcorrencias"));
    lstOcorrencias->setRootIsDecorated(false);
    lstOcorrencias->setUniformRowHeights(true);
    lstOcorrencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstOcorrencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstOcorrencias->setHeaderLabels({QStringLiteral("Ocorrências")});
    lstOcorrencias->header()->setStretchLastSection(true);
    lstOcorrencias->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Nenhuma ocorrência encontrada")}));
    AdicionarAoCorpo(lstOcorrencias);

    lblDuvidas = new QLabel(QStringLiteral("Para dúvidas acesse:"), pnlInferior);
    lblDuvidas->setObjectName(QStringLiteral("lblDuvidas"));
    lblDuvidas->setVisible(false);
    URLdaQVR = rotuloClicavel(QStringLiteral("URLdaQVR"), ObterEnderecoDoSuporte(), pnlInferior, this);
    auto *inferior = static_cast<QHBoxLayout *>(pnlInferior->layout());
    inferior->insertWidget(0, URLdaQVR);
    inferior->insertWidget(0, lblDuvidas);
}

void TEvolucaoComLista::AdicionarOcorrencia(const QString &texto, const std::optional<QStringList> &subitens)
{
    if (!acumulando_)
        lstOcorrencias->clear();
    auto *item = new QTreeWidgetItem(QStringList{texto});
    if (subitens)
        for (int i = 0; i < subitens->size(); ++i)
            item->setText(i + 1, subitens->at(i));
    lstOcorrencias->addTopLevelItem(item);
    QCoreApplication::processEvents();
    acumulando_ = true;
}

void TEvolucaoComLista::Terminar(bool sucesso)
{
    TEvolucao::Terminar(sucesso);
    if (sucesso && acumulando_) {
        lblImprimirLista->setVisible(true);
        URLdaQVR->setVisible(!URLdaQVR->text().isEmpty());
        lblDuvidas->setVisible(URLdaQVR->isVisible());
    }
}

QStringList TEvolucaoComLista::ObterInformacoesTecnicas()
{
    QStringList resultado;
    QStringList colunas;
    const int nColunas = lstOcorrencias->columnCount();
    for (int c = 0; c < nColunas; ++c)
        colunas << lstOcorrencias->headerItem()->text(c);
    const QString cabecalho = colunas.join(u',');

    QStringList linhas;
    for (int i = 0; i < lstOcorrencias->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lstOcorrencias->topLevelItem(i);
        linhas << QString() << QStringLiteral("<<< Ocorrência nº ") + QString::number(i + 1) + QStringLiteral(" >>>")
               << cabecalho << QString(cabecalho.size(), u'-');
        QString linha = item->text(0);
        for (int c = 1; c < nColunas; ++c)
            linha += u',' + item->text(c);
        linhas << linha;
    }
    // The log starts over with the list, so the file carries nothing from before it.
    RegistrarLog(linhas.join(CRLF), 0, true, true);
    GravarLog(true, this, &resultado);
    return resultado;
}

void TEvolucaoComLista::lblImprimirListaClick()
{
    ImprimirListaFrp4DaEvolucao(TituloDaImpressao.isEmpty() ? windowTitle() + QStringLiteral(": Ocorrências") : TituloDaImpressao,
                                *lstOcorrencias);
}

void TEvolucaoComLista::URLdaQVRClick()
{
    AbrirSuporteComArquivo(QStringLiteral("evolucao"), QStringLiteral("TEvolucaoComLista::URLdaQVRClick"), ObterInformacoesTecnicas(),
                           QStringLiteral("Favor detalhar sua dúvida aqui e no campo abaixo anexar o arquivo '"), QStringLiteral("2"));
}

bool TEvolucaoComLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == URLdaQVR || objeto == lblImprimirLista) && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        const bool suporte = objeto == URLdaQVR;
        if (suporte)
            ExecutarProtegido(this, QStringLiteral("TEvolucaoComLista::URLdaQVRClick"), [this] { URLdaQVRClick(); });
        else
            ExecutarProtegido(this, QStringLiteral("TEvolucaoComLista::lblImprimirListaClick"),
                              [this] { lblImprimirListaClick(); });
        return true;
    }
    return TEvolucao::eventFilter(objeto, evento);
}
