#include "Repositorio/forms/dialogos/EdicaoSerie.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "database/procedures/Serie.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>

QString EscreverSerie(const QStringList &elementos, QChar separador)
{
    return database::EscreverSerie(elementos, separador);
}

QStringList LerSerie(const QString &texto, QChar separador)
{
    return database::LerSerie(texto, separador);
}

TEdicaoSerie::TEdicaoSerie(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoSerie"));
    setWindowTitle(QStringLiteral("Elementos da série"));
    grdSerie = new QTableWidget(Linhas, 1, this);
    grdSerie->setObjectName(QStringLiteral("grdSerie"));
    grdSerie->horizontalHeader()->hide();
    grdSerie->verticalHeader()->setDefaultSectionSize(18);
    grdSerie->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int r = 0; r < Linhas; ++r)
        grdSerie->setItem(r, 0, new QTableWidgetItem);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    botoes->addStretch(1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(grdSerie, 1);
    raiz->addLayout(botoes);
    resize(260, 320);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (const EErro &e) {
            MensagemErro(QString::fromUtf8(e.what()));
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Enter inside a cell being typed commits it and confirms too.
    connect(grdSerie->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint dica) {
                if (dica == QAbstractItemDelegate::SubmitModelCache)
                    done(int(ui::ModalResult::Ok));
            });
}

void TEdicaoSerie::DefinirLimites(int maxElemento, int tamanhoMaximo)
{
    maxElemento_ = maxElemento;
    tamanhoMaximo_ = tamanhoMaximo;
}

void TEdicaoSerie::DefinirElementos(const QStringList &elementos)
{
    for (int r = 0; r < Linhas; ++r)
        grdSerie->item(r, 0)->setText(r < elementos.size() ? elementos[r] : QString());
}

QStringList TEdicaoSerie::Elementos() const
{
    QStringList linhas;
    for (int r = 0; r < Linhas; ++r)
        linhas << grdSerie->item(r, 0)->text();
    while (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}

void TEdicaoSerie::ValidarSerie() const
{
    qsizetype total = 0;
    for (const QString &e : Elementos()) {
        if (total != 0)
            ++total;
        if (maxElemento_ != 0 && e.size() > maxElemento_)
            throw EErro(QStringLiteral("Cada elemento da série não pode ter mais de %1 caracteres, retirar %2 em '%3'")
                            .arg(maxElemento_)
                            .arg(e.size() - maxElemento_)
                            .arg(e));
        total += e.size();
    }
    if (tamanhoMaximo_ != 0 && total > tamanhoMaximo_)
        throw EErro(QStringLiteral("A série não pode ter mais de %1 caracteres, retirar %2")
                        .arg(tamanhoMaximo_)
                        .arg(total - tamanhoMaximo_));
}

void TEdicaoSerie::btnOkClick()
{
    ValidarSerie();
    done(int(ui::ModalResult::Ok));
}

void TEdicaoSerie::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Enter confirms as it stands: the limits are the OK button's.
        done(int(ui::ModalResult::Ok));
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TEdicaoSerie::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    grdSerie->setColumnWidth(0, std::max(20, width() - 34));
}

bool EditarSerie(QString &texto, int maxElemento, int tamanhoMaximo, QChar separador)
{
    TEdicaoSerie dialogo(ui::mainWindow());
    dialogo.DefinirElementos(LerSerie(texto, separador));
    dialogo.DefinirLimites(maxElemento, tamanhoMaximo);
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return false;
    texto = EscreverSerie(dialogo.Elementos(), separador);
    return true;
}

void EditarElementosDaSerie(QWidget *controle, int maxElemento, QChar separador)
{
    TAmpulheta ampulheta;
    ui::FieldLink *ligacao = controle ? controle->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    db::Field *campo = ligacao ? ligacao->field() : nullptr;
    if (campo) {
        QString texto = campo->asString();
        if (EditarSerie(texto, maxElemento, campo->size(), separador)) {
            db::Dataset &d = campo->dataset();
            if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
                d.edit();
            campo->setValue(texto);
            if (auto *linha = qobject_cast<QLineEdit *>(controle))
                linha->selectAll();
            else if (auto *combo = qobject_cast<QComboBox *>(controle); combo && combo->lineEdit())
                combo->lineEdit()->selectAll();
        }
    }
    throw EAbort();
}

TEdicaoSeriePreDefinida::TEdicaoSeriePreDefinida(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoSeriePreDefinida"));
    setWindowTitle(QStringLiteral("Elementos da série"));
    grdSerie = new QTableWidget(0, 1, this);
    grdSerie->setObjectName(QStringLiteral("grdSerie"));
    grdSerie->setHorizontalHeaderLabels({QStringLiteral("Valor")});
    grdSerie->verticalHeader()->setDefaultSectionSize(22);
    grdSerie->installEventFilter(this);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    botoes->addStretch(1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(grdSerie, 1);
    raiz->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (const EErro &e) {
            MensagemErro(QString::fromUtf8(e.what()));
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TEdicaoSeriePreDefinida::DefinirOpcoes(const QStringList &opcoes)
{
    opcoes_ = opcoes;
    int maior = 0;
    for (const QString &o : opcoes)
        maior = std::max(maior, int(fontMetrics().horizontalAdvance(o)));
    grdSerie->setColumnWidth(0, std::max(120, maior + 40));
    setFixedSize(std::max(200, grdSerie->columnWidth(0) + 60), 320);
}

QComboBox *TEdicaoSeriePreDefinida::celula(int linha) const
{
    return qobject_cast<QComboBox *>(grdSerie->cellWidget(linha, 0));
}

void TEdicaoSeriePreDefinida::AdicionarLinha()
{
    const int linha = grdSerie->rowCount();
    grdSerie->insertRow(linha);
    // only the allowed values, or none
    auto *lista = new QComboBox(grdSerie);
    lista->setEditable(false);
    lista->addItem(QString());
    lista->addItems(opcoes_);
    lista->installEventFilter(this);
    grdSerie->setCellWidget(linha, 0, lista);
    grdSerie->setCurrentCell(linha, 0);
}

void TEdicaoSeriePreDefinida::RemoverLinha()
{
    const int linha = grdSerie->currentRow();
    if (linha >= 0)
        grdSerie->removeRow(linha);
}

void TEdicaoSeriePreDefinida::DefinirElementos(const QStringList &elementos)
{
    grdSerie->setRowCount(0);
    for (const QString &e : elementos) {
        AdicionarLinha();
        QComboBox *lista = celula(grdSerie->rowCount() - 1);
        // a stored value no longer allowed is kept, so that confirming does not drop it unseen
        if (lista->findText(e) < 0)
            lista->addItem(e);
        lista->setCurrentIndex(lista->findText(e));
    }
    if (grdSerie->rowCount() > 0)
        grdSerie->setCurrentCell(0, 0);
}

QStringList TEdicaoSeriePreDefinida::Elementos() const
{
    QStringList valores;
    for (int r = 0; r < grdSerie->rowCount(); ++r)
        valores << (celula(r) ? celula(r)->currentText().trimmed() : QString());
    while (!valores.isEmpty() && valores.constLast().isEmpty())
        valores.removeLast();
    return valores;
}

void TEdicaoSeriePreDefinida::ValidarSerie() const
{
    qsizetype total = 0;
    for (int r = 0; r < grdSerie->rowCount(); ++r)
        total += celula(r) ? celula(r)->currentText().trimmed().size() : 0;
    total += std::max(0, grdSerie->rowCount() - 1);
    if (tamanhoMaximo_ != 0 && total > tamanhoMaximo_)
        throw EErro(QStringLiteral("A série não pode ter mais de %1 caracteres, retirar %2").arg(tamanhoMaximo_).arg(total - tamanhoMaximo_));
}

void TEdicaoSeriePreDefinida::btnOkClick()
{
    ValidarSerie();
    done(int(ui::ModalResult::Ok));
}

void TEdicaoSeriePreDefinida::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TEdicaoSeriePreDefinida::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Insert) {
            AdicionarLinha();
            return true;
        }
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) {
            RemoverLinha();
            return true;
        }
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            try {
                btnOkClick();
            } catch (const EErro &e) {
                MensagemErro(QString::fromUtf8(e.what()));
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool EditarSeriePreDefinida(QString &texto, db::Dataset &opcoes, int tamanhoMaximo, QChar separador)
{
    if (!opcoes.isActive())
        opcoes.open();
    QStringList permitidos;
    for (opcoes.first(); !opcoes.eof(); opcoes.next())
        permitidos << opcoes.field(0).asString();
    TEdicaoSeriePreDefinida dialogo(ui::mainWindow());
    dialogo.DefinirOpcoes(permitidos);
    dialogo.DefinirLimite(tamanhoMaximo);
    dialogo.DefinirElementos(LerSerie(texto, separador));
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return false;
    texto = EscreverSerie(dialogo.Elementos(), separador);
    return true;
}

void EditarElementosDaSeriePreDefinida(QWidget *controle, db::Dataset &opcoes, QChar separador)
{
    TAmpulheta ampulheta;
    ui::FieldLink *ligacao = controle ? controle->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    db::Field *campo = ligacao ? ligacao->field() : nullptr;
    if (campo) {
        QString texto = campo->asString();
        if (EditarSeriePreDefinida(texto, opcoes, campo->size(), separador)) {
            db::Dataset &d = campo->dataset();
            if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
                d.edit();
            campo->setValue(texto);
            if (auto *linha = qobject_cast<QLineEdit *>(controle))
                linha->selectAll();
            else if (auto *combo = qobject_cast<QComboBox *>(controle); combo && combo->lineEdit())
                combo->lineEdit()->selectAll();
        }
    }
    throw EAbort();
}
