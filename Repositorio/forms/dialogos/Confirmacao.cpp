#include "Repositorio/forms/dialogos/Confirmacao.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/ModalResult.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int LarguraDoTexto = 345;
constexpr int MargemDoTexto = 9;
// Room below the text for the button row.
constexpr int AlturaAbaixoDoTexto = 58;
constexpr int AlturaDoBotao = 25;
constexpr int MargemInferior = 10;
}

TConfirmacao::TConfirmacao(QWidget *dono) : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Confirmacao"));
    setWindowTitle(QStringLiteral("Atenção"));

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    lblMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMensagem->move(MargemDoTexto, MargemDoTexto);

    auto botao = [this](const char *nome, const QString &legenda, ui::ModalResult resultado) {
        auto *b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, [this, resultado] { done(int(resultado)); });
        return b;
    };
    btnSim = botao("btnSim", QStringLiteral("Sim"), ui::ModalResult::Yes);
    Button2 = botao("Button2", QStringLiteral("Sim para todos"), ui::ModalResult::YesToAll);
    Button3 = botao("Button3", QStringLiteral("Não"), ui::ModalResult::No);
    Button4 = botao("Button4", QStringLiteral("Cancelar"), ui::ModalResult::Cancel);

    lblMensagem->setFixedWidth(LarguraDoTexto);
    setFixedSize(363, 71);
    PosicionarBotoes();
}

void TConfirmacao::DefinirMensagem(const QString &texto)
{
    lblMensagem->setFixedWidth(LarguraDoTexto);
    lblMensagem->setText(texto);
    // The word-wrapped label grows with its text.
    lblMensagem->setFixedHeight(lblMensagem->heightForWidth(LarguraDoTexto));
    setFixedSize(width(), lblMensagem->height() + AlturaAbaixoDoTexto);
    PosicionarBotoes();
}

void TConfirmacao::PosicionarBotoes()
{
    // Anchored to the bottom: the row keeps its distance from the lower edge.
    const int topo = height() - MargemInferior - AlturaDoBotao;
    const int larguras[] = {75, 100, 75, 75};
    QPushButton *botoes[] = {btnSim, Button2, Button3, Button4};
    int esquerda = MargemDoTexto;
    for (int i = 0; i < 4; ++i) {
        botoes[i]->setGeometry(esquerda, topo, larguras[i], AlturaDoBotao);
        esquerda += larguras[i] + 8;
    }
}

void TConfirmacao::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PosicionarBotoes();
}

void TConfirmacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        ui::centerOnScreen(this);
        btnSim->setFocus();
    }
}

void TConfirmacao::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TConfirmacao::reject()
{
    done(int(ui::ModalResult::Cancel));
}
