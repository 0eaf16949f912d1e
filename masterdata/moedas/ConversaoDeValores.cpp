#include "masterdata/moedas/ConversaoDeValores.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The amount as the operator types it, in the fields' format ("1.234,56"); 0 when unreadable.
double ValorDigitado(const QString &texto)
{
    const QVariant valor = db::parseNumber(texto.trimmed());
    return valor.isValid() ? valor.toDouble() : 0;
}
}

TConversaoDeValores::TConversaoDeValores(QWidget *dono, const QDate &data, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), data_(data)
{
    setObjectName(QStringLiteral("ConversaoDeValores"));
    setWindowTitle(QStringLiteral("Conversão de Valores"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblMoeda = rotulo("lblMoeda", QStringLiteral("Moeda para conversão:"));
    edtMoeda = new QLineEdit(this);
    edtMoeda->setObjectName(QStringLiteral("edtMoeda"));
    edtMoeda->setMaxLength(6);
    edtMoeda->setMaximumWidth(70);
    cbxMoeda = new QComboBox(this);
    cbxMoeda->setObjectName(QStringLiteral("cbxMoeda"));
    cbxMoeda->setMinimumWidth(240);
    lblValorDaMoeda = rotulo("lblValorDaMoeda", QStringLiteral("Valor da moeda selecionada para o dia: "));
    lblData = rotulo("lblData", db::formatDateTime(QStringLiteral("dd/mm/yyyy"), data_.startOfDay()));
    lblTaxa = rotulo("lblTaxa", QString());
    lblMensagem = rotulo("lblMensagem", QString());
    lblMensagem->setStyleSheet(QStringLiteral("color: #b00000"));
    lblMensagem->setWordWrap(true);
    lblValorASerConvertido = rotulo("lblValorASerConvertido", QStringLiteral("Valor a ser convertido:"));
    edtValorASerConvertido = new QLineEdit(this);
    edtValorASerConvertido->setObjectName(QStringLiteral("edtValorASerConvertido"));
    edtValorASerConvertido->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblValorConvertido = rotulo("lblValorConvertido", QStringLiteral("Valor  convertido:"));
    edtValorConvertido = new QLineEdit(this);
    edtValorConvertido->setObjectName(QStringLiteral("edtValorConvertido"));
    edtValorConvertido->setReadOnly(true);
    edtValorConvertido->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtValorConvertido->setFocusPolicy(Qt::NoFocus);
    btnOk = new QPushButton(QStringLiteral("Retornar o valor calculado"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    lblMoeda->setBuddy(edtMoeda);
    lblValorASerConvertido->setBuddy(edtValorASerConvertido);

    auto *grade = new QGridLayout;
    grade->addWidget(lblMoeda, 0, 0);
    auto *moeda = new QHBoxLayout;
    moeda->addWidget(edtMoeda);
    moeda->addWidget(cbxMoeda, 1);
    grade->addLayout(moeda, 0, 1);
    auto *valorDaMoeda = new QHBoxLayout;
    valorDaMoeda->addWidget(lblValorDaMoeda);
    valorDaMoeda->addWidget(lblData);
    valorDaMoeda->addSpacing(12);
    valorDaMoeda->addWidget(lblTaxa);
    valorDaMoeda->addStretch();
    grade->addLayout(valorDaMoeda, 1, 0, 1, 2);
    grade->addWidget(lblMensagem, 2, 0, 1, 2);
    grade->addWidget(lblValorASerConvertido, 3, 0);
    grade->addWidget(edtValorASerConvertido, 3, 1);
    grade->addWidget(lblValorConvertido, 4, 0);
    grade->addWidget(edtValorConvertido, 4, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancel);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(grade);
    tudo->addStretch();
    tudo->addLayout(botoes);
    resize(470, 210);

    qryMoeda.setSql(QStringList{QStringLiteral("select top 1 A05_VALDIA As Valor, A05_DATMOE from LCBA5"),
                                QStringLiteral("Where"), QStringLiteral("A05_CODMOE=:MOEDA AND"),
                                QStringLiteral("A05_DATMOE<=:DATA AND"), QStringLiteral("A05_VALDIA>0"),
                                QStringLiteral("ORDER BY A05_DATMOE DESC")});
    qryMoedaDescricao.setSql(QStringList{QStringLiteral("select A04_DESMOE,A04_CODMOE from LCBA4"),
                                         QStringLiteral("order by A04_DESMOE")});
    for (db::Dataset *d : {&qryMoeda, &qryMoedaDescricao}) {
        d->setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            d->setConnection(&ModuloDados->Geral);
    }
    qryMoeda.paramByName(QStringLiteral("MOEDA")).setType(db::FieldType::String);
    qryMoeda.paramByName(QStringLiteral("DATA")).setType(db::FieldType::DateTime);

    // The combo can be cleared: its first item is no currency.
    cbxMoeda->addItem(QString(), QString());
    qryMoedaDescricao.open();
    {
        db::CloseOnExit fechar(qryMoedaDescricao);
        for (qryMoedaDescricao.first(); !qryMoedaDescricao.eof(); qryMoedaDescricao.next())
            cbxMoeda->addItem(qryMoedaDescricao.fieldByName(QStringLiteral("A04_DESMOE")).asString().trimmed(),
                              qryMoedaDescricao.fieldByName(QStringLiteral("A04_CODMOE")).asString().trimmed());
    }

    connect(edtMoeda, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TConversaoDeValores::edtMoedaChange"), [this] { edtMoedaChange(); }));
    connect(cbxMoeda, &QComboBox::activated, this, Protegido(this, QStringLiteral("TConversaoDeValores::cbxMoedaChange"), [this] {
                edtMoeda->setText(cbxMoeda->currentData().toString());
            }));
    connect(edtValorASerConvertido, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TConversaoDeValores::edtValorASerConvertidoChange"),
                      [this] { edtValorASerConvertidoChange(); }));
    connect(edtValorASerConvertido, &QLineEdit::editingFinished, this, [this] {
        const QString texto = edtValorASerConvertido->text().trimmed();
        if (!texto.isEmpty())
            edtValorASerConvertido->setText(db::formatFloat(QStringLiteral(",0.000000"), ValorDigitado(texto)));
    });
    connect(btnOk, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TConversaoDeValores::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TConversaoDeValores::btnCancelClick"), [this] { btnCancelClick(); }));

    Memoria.addText(QStringLiteral("edtMoeda.Text"), [this] { return edtMoeda->text().trimmed(); },
                    [this](const QString &codigo) { edtMoeda->setText(codigo); });
    Calcular();
    // The window is shown modally by its caller: the last currency used comes back here, and
    // its value is looked up at once.
    MemoriaBeforeRestorePlacement();
    Posicionamento.restore();
    Memoria.restore();
    MemoriaRestorePlacement();
    InicializarCustomizacao();
}

void TConversaoDeValores::MemoriaRestorePlacement()
{
    if (edtMoeda->text().trimmed().isEmpty())
        edtMoeda->setFocus();
    else
        edtValorASerConvertido->setFocus();
}

void TConversaoDeValores::edtMoedaChange()
{
    const QString codigo = edtMoeda->text().trimmed();
    if (edtMoeda->text() != edtMoeda->text().toUpper()) {
        // upper case, as typed: the change comes back here once more
        const int cursor = edtMoeda->cursorPosition();
        edtMoeda->setText(edtMoeda->text().toUpper());
        edtMoeda->setCursorPosition(cursor);
        return;
    }
    {
        const QSignalBlocker bloqueio(cbxMoeda);
        const int indice = cbxMoeda->findData(codigo);
        cbxMoeda->setCurrentIndex(indice >= 0 ? indice : 0);
    }
    lblMensagem->clear();
    if (codigo.isEmpty()) {
        // no currency at all: nothing to convert by
        taxa_.reset();
    } else if (cbxMoeda->findData(codigo) >= 0) {
        // Only a registered code is looked up, so the letters typed on the way to it raise
        // nothing. A failed lookup keeps the rate in force and says so.
        qryMoeda.close();
        qryMoeda.paramByName(QStringLiteral("MOEDA")).setValue(codigo);
        qryMoeda.paramByName(QStringLiteral("DATA")).setValue(data_.startOfDay());
        qryMoeda.open();
        db::CloseOnExit fechar(qryMoeda);
        if (qryMoeda.isEmpty()) {
            Calcular();
            throw EErro(QStringLiteral("Valor não encontrado em ") + db::formatDateTime(QStringLiteral("dd/mm/yyyy"), data_.startOfDay())
                        + QStringLiteral(" para a moeda ") + codigo);
        }
        taxa_ = qryMoeda.fieldByName(QStringLiteral("Valor")).asFloat();
    }
    Calcular();
}

void TConversaoDeValores::edtValorASerConvertidoChange()
{
    Calcular();
}

// The converted amount always follows the rate and the amount shown.
void TConversaoDeValores::Calcular()
{
    lblTaxa->setText(taxa_ ? db::formatFloat(QStringLiteral("0.00"), *taxa_) : QString());
    if (!taxa_) {
        convertido_ = 0;
        edtValorConvertido->clear();
    } else {
        convertido_ = ValorDigitado(edtValorASerConvertido->text()) * *taxa_;
        edtValorConvertido->setText(db::formatFloat(QStringLiteral("0.000000"), convertido_));
    }
    btnOk->setEnabled(taxa_.has_value());
}

void TConversaoDeValores::btnOkClick()
{
    if (!taxa_)
        return;
    Calcular();
    GravarMemorias();
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    if (!ui::isShownModally(this))
        close();
}

void TConversaoDeValores::btnCancelClick()
{
    GravarMemorias();
    ui::setModalResult(this, int(ui::ModalResult::Cancel));
    if (!ui::isShownModally(this))
        close();
}

void TConversaoDeValores::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (btnOk->isEnabled())
            btnOk->click();
        return;
    case Qt::Key_Escape:
        btnCancel->click();
        return;
    default:
        TJanela::keyPressEvent(evento);
    }
}

std::optional<double> ConverterValor(QWidget *dono, const QDate &data)
{
    QPointer<TConversaoDeValores> janela = new TConversaoDeValores(dono, data);
    janela->LiberarAoFechar = false;
    const int resultado = ui::runModal(janela);
    std::optional<double> valor;
    if (janela && resultado == int(ui::ModalResult::Ok))
        valor = janela->ValorConvertido();
    delete janela.data();
    return valor;
}
