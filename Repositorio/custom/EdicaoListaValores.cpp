#include "Repositorio/custom/EdicaoListaValores.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "platform/settings/Storage.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr Qt::WindowFlags FlagsDaEdicaoDeLista =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// On the owner when it is on screen, else on the screen.
void centralizarNoDono(QWidget *janela)
{
    QWidget *dono = janela->parentWidget();
    if (dono && dono->isVisible())
        janela->move(dono->frameGeometry().center() - janela->rect().center());
    else
        ui::centerOnScreen(janela);
}


}

// --- TDialogoDeLista ---

TDialogoDeLista::TDialogoDeLista(QWidget *dono) : QDialog(dono, FlagsDaEdicaoDeLista), Posicionamento(this, Memoria) {}

TDialogoDeLista::~TDialogoDeLista() = default;

void TDialogoDeLista::ConfigurarPosicionamento()
{
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    // The root follows the system and company database selected when the window opens.
    Posicionamento.beforeRestore = [this, registro = registro_] { ConfigurarMemoriaRegistro(Memoria, registro); };
}

void TDialogoDeLista::reject()
{
    done(int(ui::ModalResult::Cancel));
}

void TDialogoDeLista::done(int resultado)
{
    if (isVisible())
        Posicionamento.save();
    QDialog::done(resultado);
}

void TDialogoDeLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !Posicionamento.restore())
        centralizarNoDono(this);
}

// --- TEdicaoListaValores ---

TEdicaoListaValores::TEdicaoListaValores(QWidget *dono) : TDialogoDeLista(dono)
{
    setObjectName(QStringLiteral("EdicaoListaValores"));
    setWindowTitle(QStringLiteral("Edição de campo com lista"));
    resize(357, 294);

    edtDataInspector = new ui::InspectorGrid(this);
    edtDataInspector->setObjectName(QStringLiteral("edtDataInspector"));
    edtDataInspector->installEventFilter(this);

    QWidget *painel = CriarPainelOkCancelar(this, btnOk, btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edtDataInspector, 1);
    layout->addWidget(painel);

    ConfigurarPosicionamento();

    // Queued: the line left is checked after the click or the key that left it is over.
    connect(edtDataInspector->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TEdicaoListaValores::edtDataInspectorAfterSelectCell, Qt::QueuedConnection);
    connect(btnOk, &QPushButton::clicked, this, &TEdicaoListaValores::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TEdicaoListaValores::reject);
}

TEdicaoListaValores::~TEdicaoListaValores() = default;

void TEdicaoListaValores::Preparar(const QString &texto, const TModeloDeParametros &modelo, const QString &titulo,
                                   bool omitirPadroes)
{
    setWindowTitle(titulo);
    modelo_ = modelo;
    omitirPadroes_ = omitirPadroes;
    edtDataInspector->clear();
    marcadores_.clear();
    qsizetype maiorNome = 0;
    for (const TLinhaDoModelo &entrada : modelo_) {
        ui::InspectorLine &item = edtDataInspector->addLine();
        item.setCaption(entrada.Nome);
        item.setName(entrada.Nome);
        const QString &marcador = entrada.Padrao;
        const TMarcadores marcas = LerMarcadores(marcador);
        marcadores_.push_back(marcador);
        maiorNome = std::max(maiorNome, entrada.Nome.size());

        QStringList escolhas = entrada.Valores;
        if (marcas.SomenteLeitura)
            item.setReadOnly(true);
        if (marcas.Entidade)
            escolhas = ObterNomesDeTabelasPrincipais();
        if (!marcas.Lista.isEmpty()) {
            item.setReadOnly(true);
            item.setEllipsis([this](ui::InspectorLine &l) { OnItemEditButtonClick(l); });
        } else if (escolhas.size() >= 2) {
            QStringList lista;
            // A blank first choice: the value may be cleared, by the blank entry on top.
            if (escolhas.constFirst().isEmpty())
                lista << QString();
            for (const QString &e : escolhas)
                if (!e.isEmpty())
                    lista << e;
            item.setPickList(lista, true);
        }
        // The default is the template's own first choice; the entity names are only on offer.
        item.setText(ValorInicialDoParametro(entrada, texto));
    }
    edtDataInspector->setCaptionWidth(int(maiorNome) * 5 + 30);
    ultimoItem_ = edtDataInspector->currentLine();
}

QString TEdicaoListaValores::ObterResultado() const
{
    QStringList textos;
    for (const TLinhaDoModelo &entrada : modelo_) {
        const int i = edtDataInspector->indexOf(entrada.Nome);
        textos << (i < 0 ? QString() : edtDataInspector->line(i).text());
    }
    return MontarListaDoModelo(modelo_, textos, omitirPadroes_);
}

bool TEdicaoListaValores::ValidarItem(int indice)
{
    ui::InspectorLine &item = edtDataInspector->line(indice);
    const QString &marcador = marcadores_.at(size_t(indice));
    const QString texto = item.text();
    if (const QString recusa = RecusaDoValorDeParametro(item.caption(), marcador, texto); !recusa.isEmpty()) {
        MensagemErro(recusa);
        return false;
    }
    const bool nome = LerMarcadores(marcador).Nome;
    if (nome) {
        QString identificador;
        try {
            identificador = CriarIdentificadorValido(nullptr, texto);
        } catch (const EErro &e) {
            MensagemErro(e.Mensagem());
            return false;
        }
        // Nothing but separators makes no name either.
        if (identificador.isEmpty()) {
            MensagemErro(item.caption() + QStringLiteral(" não pode ficar em branco"));
            return false;
        }
        item.setText(identificador);
    }
    return true;
}

bool TEdicaoListaValores::ValidarItens()
{
    const int atual = edtDataInspector->currentLine();
    std::vector<int> ordem;
    if (atual >= 0)
        ordem.push_back(atual);
    for (int i = 0; i < edtDataInspector->count(); ++i)
        if (i != atual)
            ordem.push_back(i);
    for (int i : ordem)
        if (!ValidarItem(i)) {
            ultimoItem_ = i;
            edtDataInspector->setCurrentLine(i);
            edtDataInspector->setFocus();
            return false;
        }
    return true;
}

void TEdicaoListaValores::edtDataInspectorAfterSelectCell()
{
    const int atual = edtDataInspector->currentLine();
    if (atual == ultimoItem_)
        return;
    if (ultimoItem_ >= 0 && ultimoItem_ < edtDataInspector->count() && !ValidarItem(ultimoItem_)) {
        edtDataInspector->setCurrentLine(ultimoItem_);
        edtDataInspector->setFocus();
        return;
    }
    ultimoItem_ = atual;
}

void TEdicaoListaValores::OnItemEditButtonClick(ui::InspectorLine &item)
{
    const QString &marcador = marcadores_.at(size_t(item.index()));
    const QString tipo = LerMarcadores(marcador).Lista;
    QStringList linhas = SepararLinhasDeParametros(item.text());
    if (EditarListaDeItens(linhas, tipo))
        item.setText(JuntarLinhasDeParametros(linhas));
}

void TEdicaoListaValores::btnOkClick()
{
    // Leaving the inspector for OK checks what it holds; Cancelar checks nothing.
    if (ValidarItens())
        done(int(ui::ModalResult::Ok));
}

bool TEdicaoListaValores::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter moves on to the next line; on the last one it is the default button's.
    if (objeto == edtDataInspector && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool simples = tecla->modifiers() == Qt::NoModifier || tecla->modifiers() == Qt::KeypadModifier;
        const int atual = edtDataInspector->currentLine();
        if (simples && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && atual >= 0
            && atual + 1 < edtDataInspector->count()) {
            edtDataInspector->setCurrentLine(atual + 1);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool EditarListaDeValores(QString &texto, const TModeloDeParametros &modelo, const QString &titulo, bool omitirPadroes)
{
    TEdicaoListaValores dialogo(ui::mainWindow());
    dialogo.Preparar(texto, modelo, titulo, omitirPadroes);
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return false;
    texto = dialogo.ObterResultado();
    return true;
}

// --- TEdicaoListaItens ---

TEdicaoListaItens::TEdicaoListaItens(QWidget *dono) : TDialogoDeLista(dono)
{
    setObjectName(QStringLiteral("EdicaoListaItens"));
    setWindowTitle(QStringLiteral("Itens"));
    resize(171, 248);

    btnAdicionar = new QToolButton(this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    btnAdicionar->setText(QStringLiteral("+"));
    btnRemover = new QToolButton(this);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    btnRemover->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));
    btnRemover->setText(QStringLiteral("-"));

    lstItens = new QListWidget(this);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    lstItens->setSelectionMode(QAbstractItemView::SingleSelection);
    lstItens->setDragDropMode(QAbstractItemView::DragDrop);
    lstItens->viewport()->setAcceptDrops(true);
    // The drag is handled here: only lines of this list move, and the rows with them.
    lstItens->viewport()->installEventFilter(this);

    QWidget *painel = CriarPainelOkCancelar(this, btnOk, btnCancelar);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(4, 4, 4, 0);
    botoes->setSpacing(2);
    botoes->addWidget(btnAdicionar);
    botoes->addWidget(btnRemover);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(botoes);
    layout->addWidget(lstItens, 1);
    layout->addWidget(painel);

    ConfigurarPosicionamento();

    connect(btnAdicionar, &QToolButton::clicked, this, &TEdicaoListaItens::btnAdicionarClick);
    connect(btnRemover, &QToolButton::clicked, this, &TEdicaoListaItens::btnRemoverClick);
    connect(lstItens, &QListWidget::itemDoubleClicked, this, &TEdicaoListaItens::lstItensDblClick);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, &TEdicaoListaItens::reject);
}

TEdicaoListaItens::~TEdicaoListaItens() = default;

void TEdicaoListaItens::Preparar(QStringList &linhas, const QString &tipo)
{
    setWindowTitle(tipo);
    linhas_ = &linhas;
    modelo_ = MontarModeloDeParametros(tipo);
    MostrarItens();
}

void TEdicaoListaItens::MostrarItens()
{
    lstItens->clear();
    if (!linhas_)
        return;
    for (const QString &linha : *linhas_)
        lstItens->addItem(LerCommaText(linha).value(0));
}

void TEdicaoListaItens::btnAdicionarClick()
{
    if (!linhas_)
        return;
    QString texto;
    if (!EditarListaDeValores(texto, modelo_, windowTitle(), false))
        return;
    linhas_->append(LinhaDaLista(texto));
    MostrarItens();
    lstItens->setCurrentRow(int(linhas_->size()) - 1);
}

void TEdicaoListaItens::lstItensDblClick()
{
    const int linha = lstItens->currentRow();
    if (!linhas_ || linha < 0 || linha >= linhas_->size())
        return;
    QString texto = ListaDaLinha(modelo_, linhas_->at(linha));
    if (!EditarListaDeValores(texto, modelo_, windowTitle(), false))
        return;
    (*linhas_)[linha] = LinhaDaLista(texto);
    MostrarItens();
    lstItens->setCurrentRow(linha);
}

void TEdicaoListaItens::btnRemoverClick()
{
    const int linha = lstItens->currentRow();
    if (!linhas_ || linha < 0 || linha >= linhas_->size())
        return;
    linhas_->removeAt(linha);
    MostrarItens();
    lstItens->setCurrentRow(std::min(linha, lstItens->count() - 1));
}

bool TEdicaoListaItens::lstItensDragOver(const QPoint &posicao) const
{
    return lstItens->itemAt(posicao) != nullptr;
}

void TEdicaoListaItens::lstItensDragDrop(const QPoint &posicao)
{
    QListWidgetItem *alvo = lstItens->itemAt(posicao);
    const int de = lstItens->currentRow();
    const int para = alvo ? lstItens->row(alvo) : -1;
    if (!linhas_ || de < 0 || para < 0 || de >= linhas_->size() || para >= linhas_->size())
        return;
    linhas_->move(de, para);
    MostrarItens();
    lstItens->setCurrentRow(para);
}

bool TEdicaoListaItens::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != lstItens->viewport())
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *arrasto = static_cast<QDragMoveEvent *>(evento);
        // A drag of this list is followed everywhere over it, so that leaving a line for a
        // blank area shows the no-drop cursor and coming back the drag cursor again.
        if (evento->type() == QEvent::DragEnter && arrasto->source() == lstItens) {
            arrasto->acceptProposedAction();
            return true;
        }
        if (arrasto->source() == lstItens && lstItensDragOver(arrasto->position().toPoint()))
            arrasto->acceptProposedAction();
        else
            arrasto->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *soltura = static_cast<QDropEvent *>(evento);
        if (soltura->source() == lstItens) {
            lstItensDragDrop(soltura->position().toPoint());
            // A copy for the view, which would otherwise take the moved line away a second time.
            soltura->setDropAction(Qt::CopyAction);
            soltura->accept();
        } else {
            soltura->ignore();
        }
        return true;
    }
    default:
        return QDialog::eventFilter(objeto, evento);
    }
}

bool EditarListaDeItens(QStringList &linhas, const QString &tipo)
{
    std::unique_ptr<TEdicaoListaItens> janela;
    {
        // Only while the template is built: the operator works with the usual cursor.
        TAmpulheta ampulheta;
        janela = std::make_unique<TEdicaoListaItens>(ui::mainWindow());
        janela->Preparar(linhas, tipo);
    }
    return ui::runModal(janela.get()) == int(ui::ModalResult::Ok);
}
