#include "Repositorio/forms/imagens/ImagemMostra.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/imagens/Imagens.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TImagemMostra::TImagemMostra(QWidget *dono) : QWidget(dono, Qt::Window)
{
    setObjectName(QStringLiteral("ImagemMostra"));
    setMinimumSize(555, 511);
    resize(555, 511);
    auto *raiz = new QVBoxLayout(this);

    auto *pnlTopo = new QWidget;
    pnlTopo->setObjectName(QStringLiteral("pnlTopo"));
    auto *topo = new QVBoxLayout(pnlTopo);
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(new QLabel(QStringLiteral("Título:")));
    edtTitulo = new QLineEdit;
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    topo->addWidget(edtTitulo);
    topo->addWidget(new QLabel(QStringLiteral("Descrição:")));
    edtDescricao = new QPlainTextEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaximumHeight(80);
    topo->addWidget(edtDescricao);
    raiz->addWidget(pnlTopo);

    pnlImgNaoDisp = new QWidget;
    pnlImgNaoDisp->setObjectName(QStringLiteral("pnlImgNaoDisp"));
    auto *aviso = new QVBoxLayout(pnlImgNaoDisp);
    auto *linha1 = new QLabel(QStringLiteral("Pré-visualização não disponível"));
    linha1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    linha1->setAlignment(Qt::AlignCenter);
    auto *linha2 = new QLabel(QStringLiteral("Clique no botão abrir imagem para executar o visualizador padrão do windows "
                                             "para este tipo de documento"));
    linha2->setWordWrap(true);
    linha2->setAlignment(Qt::AlignCenter);
    aviso->addWidget(linha1);
    aviso->addWidget(linha2);
    raiz->addWidget(pnlImgNaoDisp);

    edtImagem = new QLabel;
    edtImagem->setObjectName(QStringLiteral("edtImagem"));
    edtImagem->setScaledContents(true);
    edtImagem->setMinimumSize(1, 1);
    edtImagem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    raiz->addWidget(edtImagem, 1);

    auto *botoes = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto, int resultado) {
        b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        if (resultado != int(ui::ModalResult::Ok))
            connect(b, &QPushButton::clicked, this, [this, resultado] { Fechar(resultado); });
    };
    botoes->addStretch();
    botao(btnAlterar, "btnAlterar", QStringLiteral("Alterar"), int(ui::ModalResult::All));
    botao(btnLimpar, "btnLimpar", QStringLiteral("Limpar"), int(ui::ModalResult::No));
    botao(btnOk, "btnOk", QStringLiteral("OK"), int(ui::ModalResult::Ok));
    botao(btnCancelar, "btnCancelar", QStringLiteral("Cancelar"), int(ui::ModalResult::Cancel));
    botao(btnVisualizar, "btnVisualizar", QStringLiteral("Abrir imagem"), int(ui::ModalResult::Yes));
    botoes->addStretch();
    raiz->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TImagemMostra::btnOkClick"), [this] { btnOkClick(); }));

    qryDocImagem.setConnection(&ModuloDados->Empresa);
    qryDocImagem.setSql(QStringList{QStringLiteral("select * from DocImagem"), QStringLiteral("where ID_Imagem=:ID_Imagem")});

    Memoria.setStorage(std::make_shared<settings::RegistryStorage>());
    Memoria.setFormName(objectName());
    Memoria.addInteger(QStringLiteral("Width"), [this] { return width(); }, [this](int v) { resize(v, height()); });
    Memoria.addInteger(QStringLiteral("Height"), [this] { return height(); }, [this](int v) { resize(width(), v); });
    Memoria.beforeRestore = [this] {
        Memoria.setFormName(objectName());
        ConfigurarMemoriaRegistro(Memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(Memoria.storage()));
    };
    Memoria.restore();

    // centred on the main window, or on the screen without one
    const QWidget *sobre = ui::mainWindow();
    const QRect area = sobre ? sobre->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

TImagemMostra::~TImagemMostra() = default;

void TImagemMostra::CarregarImagem(int id)
{
    setWindowTitle(QStringLiteral("Imagem número %1").arg(id));
    qryDocImagem.close();
    qryDocImagem.paramByName(QStringLiteral("ID_Imagem")).setValue(id);
    qryDocImagem.open();
    const bool vazio = qryDocImagem.isEmpty();
    edtTitulo->setText(vazio ? QString() : qryDocImagem.fieldByName(QStringLiteral("Título")).asString());
    edtDescricao->setPlainText(vazio ? QString() : qryDocImagem.fieldByName(QStringLiteral("Descrição")).asString());
    const bool figura = !vazio && EhFigura(qryDocImagem.fieldByName(QStringLiteral("Extensão")).asString());
    const int altura = figura ? 0 : int(height() * 0.2);
    pnlImgNaoDisp->setFixedHeight(altura);
    pnlImgNaoDisp->setVisible(altura > 0);
    CarregarFiguraDoRegistro(qryDocImagem, figura_);
    edtImagem->setPixmap(QPixmap::fromImage(figura_));
}

void TImagemMostra::btnOkClick()
{
    if (qryDocImagem.isActive() && !qryDocImagem.isEmpty()) {
        db::Field &titulo = qryDocImagem.fieldByName(QStringLiteral("Título"));
        db::Field &descricao = qryDocImagem.fieldByName(QStringLiteral("Descrição"));
        if (edtTitulo->text() != titulo.asString() || edtDescricao->toPlainText() != descricao.asString()) {
            qryDocImagem.edit();
            try {
                titulo.setValue(edtTitulo->text());
                descricao.setValue(edtDescricao->toPlainText());
                qryDocImagem.post();
            } catch (...) {
                qryDocImagem.cancel();
                throw;
            }
        }
    }
    Fechar(int(ui::ModalResult::Ok));
}

void TImagemMostra::SomenteLeitura()
{
    btnAlterar->hide();
    btnLimpar->hide();
    btnOk->hide();
    btnCancelar->setText(QStringLiteral("Fechar"));
    edtTitulo->setReadOnly(true);
    edtDescricao->setReadOnly(true);
}

void TImagemMostra::Fechar(int resultado)
{
    ui::setModalResult(this, resultado);
    if (isVisible())
        close();
}

void TImagemMostra::GravarMemorias()
{
    Memoria.setFormName(objectName());
    ConfigurarMemoriaRegistro(Memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(Memoria.storage()));
    Memoria.save();
}

void TImagemMostra::closeEvent(QCloseEvent *event)
{
    GravarMemorias();
    QWidget::closeEvent(event);
}

void MostrarImagem(int id)
{
    TImagemMostra janela;
    janela.SomenteLeitura();
    janela.CarregarImagem(id);
    if (ui::runModal(&janela) == int(ui::ModalResult::Yes) && !janela.qryDocImagem.isEmpty())
        AbrirImagemNoVisualizador(janela.qryDocImagem);
}
