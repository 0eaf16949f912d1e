/*
 * Builds the small dialogs that collect data for electronic-note events and holds the rules for
 * that data. Each event dialog creates its fields in the constructor and calls Botoes last; OK
 * then runs the dialog's Verificar, which passes the typed text to a free function. An empty
 * string back means valid and closes the dialog as accepted; otherwise the message is shown and
 * the dialog stays open. The question about an authorised note stands apart, as a plain yes or no
 * dialog without checks.
 */
#include "nfe/DialogosNfe.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace nfe {

// Blanks at the ends are dropped before counting, while inner ones count: "erro de valores" has
// exactly 15 characters and passes, "erro de valor" has 13 and is refused.
QString VerificarJustificativa(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Justificativa deve ser preenchida");
    if (t.size() < 15)
        return QString::fromUtf8("Justificativa deve ter no mínimo 15 (quinze) caracteres");
    return {};
}

// Both limits are inclusive after trimming: 15 and 1000 characters pass, 14 and 1001 do not. Line
// breaks inside the text count as characters.
QString VerificarTextoDaCorrecao(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString::fromUtf8("Texto da correção deve ser preenchido");
    if (t.size() > 1000)
        return QString::fromUtf8("Texto da correção deve ter no máximo 1000 (mil) caracteres");
    if (t.size() < 15)
        return QString::fromUtf8("Texto da correção deve ter no mínimo 15 (quinze) caracteres");
    return {};
}

QString VerificarRecibo(const QString &recibo)
{
    const QString r = recibo.trimmed();
    if (r.isEmpty())
        return QStringLiteral("O Recibo deve ser preenchido");
    // A receipt is 15 digits: anything else would reach the authority as a receipt.
    bool digitos = r.size() == 15;
    // Starts from the length test and can only turn false, so one wrong character or a wrong
    // length is enough to refuse. The comparison accepts just 0 to 9, not the other Unicode digits
    // that QChar::isDigit would let through. Fifteen characters with a letter among them get the
    // same message as a wrong length.
    for (QChar c : r)
        digitos = digitos && c >= u'0' && c <= u'9';
    if (!digitos)
        return QStringLiteral("Recibo deve ter 15 caracteres");
    return {};
}

// The tests run from missing data to range to justification, and the first that fails gives the
// message. The order matters for the later ones, which rely on both numbers having been converted
// and being at least 1.
QString VerificarFaixaDeInutilizacao(const FaixaDeInutilizacao &f)
{
    const QString justificativa = f.Justificativa.trimmed();
    // The series is left out of this list, so it may be blank. The description is in it, which
    // means a document code that matches no entry of the list is refused even though a code was
    // typed.
    for (const QString *s : {&justificativa, &f.NumeroInicial, &f.NumeroFinal, &f.Documento, &f.DescricaoDoDocumento, &f.Data})
        if (s->trimmed().isEmpty())
            return QString::fromUtf8("Verificar preenchimento de campos obrigatórios");
    bool okI = false, okF = false;
    const qint64 inicial = f.NumeroInicial.trimmed().toLongLong(&okI);
    const qint64 final_ = f.NumeroFinal.trimmed().toLongLong(&okF);
    // Text that is not a whole number, or does not fit 64 bits, clears its flag and is treated
    // like a missing field; so are zero and negative numbers.
    if (!okI || !okF || inicial < 1 || final_ < 1)
        return QString::fromUtf8("Verificar preenchimento de campos obrigatórios");
    // The count includes both ends: 1 to 2000 is 2000 numbers and passes, 1 to 2001 is refused.
    // With both ends at least 1 the arithmetic cannot overflow. A reversed range such as 10 to 5
    // gives -4, passes here and is caught by the next test.
    if (final_ - inicial + 1 > 2000)
        return QString::fromUtf8("A inutilização de faixa é limitada a 2.000 números por pedido");
    if (inicial > final_)
        return QString::fromUtf8("Número final deve ser maior ou igual ao número inicial");
    if (justificativa.size() < 15)
        return QStringLiteral("Justificativa deve ter 15 caracteres no mínimo");
    return {};
}

// Compares text, not numbers: " 6 " matches after trimming, "06" does not.
bool StatusPedeConfirmacaoDeEdicao(const QString &s)
{
    const QString t = s.trimmed();
    return t == u"5" || t == u"6" || t == u"7";
}

TDialogoDeEventoNfe::TDialogoDeEventoNfe(QWidget *dono) : QDialog(dono)
{
    // The object must outlive its closing, so that the caller can still read the fields after the
    // dialog is accepted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Call it last in a derived constructor: besides placing the buttons, it installs the Enter filter
// on the widgets that exist at that moment. The search is recursive, so it also reaches inner
// widgets such as the radio buttons of a group; a control created later would not get the filter.
void TDialogoDeEventoNfe::Botoes(QBoxLayout *layout)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(btnOk);
    linha->addWidget(btnCancelar);
    layout->addLayout(linha);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Verificar is virtual and belongs to the derived dialog, so it is called on the click, when the
// object is complete, and not from the base constructor.
void TDialogoDeEventoNfe::btnOkClick()
{
    const QString erro = Verificar();
    if (!erro.isEmpty()) {
        MensagemErro(erro);
        return;
    }
    accept();
}

bool TDialogoDeEventoNfe::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter moves on, as in the other data windows; on a button it presses it.
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Push buttons keep Enter for themselves, and the multi-line editor needs it for line
        // breaks. The parent test covers the editor's inner widgets, such as its viewport, which
        // received the filter too.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<QPushButton *>(objeto) &&
            !qobject_cast<QPlainTextEdit *>(objeto) && !(objeto->parent() && qobject_cast<QPlainTextEdit *>(objeto->parent()))) {
            focusNextChild();
            // Consuming the key keeps it from reaching QDialog, where Enter would press the
            // default OK button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

TJustificativaCancelamentoNfe::TJustificativaCancelamentoNfe(QWidget *dono) : TDialogoDeEventoNfe(dono)
{
    setObjectName(QStringLiteral("TJustificativaCancelamentoNfe"));
    setWindowTitle(QStringLiteral("Dados para o cancelamento"));
    auto *l = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QString::fromUtf8("Justificativa (mínimo de 15 caracteres)"), this);
    l->addWidget(rotulo);
    edtJustificativa = new QLineEdit(this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    edtJustificativa->setMaxLength(255);
    rotulo->setBuddy(edtJustificativa);
    l->addWidget(edtJustificativa);
    Botoes(l);
    edtJustificativa->setFocus();
}

QString TJustificativaCancelamentoNfe::Verificar() const { return VerificarJustificativa(edtJustificativa->text()); }

// The justification passed in is only a starting text: the operator can edit it, and it is checked
// on OK like a newly typed one.
TJustificativaContigenciaNfe::TJustificativaContigenciaNfe(QWidget *dono, const QString &justificativa, int tipoEmissao) : TDialogoDeEventoNfe(dono)
{
    setObjectName(QStringLiteral("TJustificativaContigenciaNfe"));
    setWindowTitle(QString::fromUtf8("Dados para a Contigência"));
    auto *l = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QString::fromUtf8("Justificativa (mínimo de 15 caracteres)"), this);
    l->addWidget(rotulo);
    edtJustificativa = new QLineEdit(justificativa, this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    edtJustificativa->setMaxLength(255);
    rotulo->setBuddy(edtJustificativa);
    l->addWidget(edtJustificativa);
    rdgTipoContingencia = new QGroupBox(QString::fromUtf8("Tipo de Contingência"), this);
    rdgTipoContingencia->setObjectName(QStringLiteral("rdgTipoContingencia"));
    grupo = new QButtonGroup(this);
    auto *radios = new QHBoxLayout(rdgTipoContingencia);
    int i = 0;
    // The position in this list becomes the button's id, which the switch below and IndiceDoTipo
    // both depend on. Reordering the labels changes the meaning of the returned index.
    for (const char *t : {"FS", "FS-DA", "SVC-AN", "SVC-RS"}) {
        auto *r = new QRadioButton(QString::fromLatin1(t), rdgTipoContingencia);
        grupo->addButton(r, i++);
        radios->addWidget(r);
    }
    l->addWidget(rdgTipoContingencia);
    // -1 means the type is not imposed. With 6, fixo becomes 2, so "SVC-AN" is checked and the
    // group is disabled; with 1 it stays -1, "FS" is checked and the operator may change it.
    int fixo = -1;
    switch (tipoEmissao) {
    case 2: fixo = 0; break;
    case 5: fixo = 1; break;
    case 6: fixo = 2; break;
    case 7: fixo = 3; break;
    default: break;
    }
    grupo->button(fixo < 0 ? 0 : fixo)->setChecked(true);
    rdgTipoContingencia->setEnabled(fixo < 0);
    // Hiding does not uncheck: with 9 the first button is still checked, so IndiceDoTipo returns 0
    // and the caller has to know that no choice was offered.
    rdgTipoContingencia->setVisible(tipoEmissao != 9);
    Botoes(l);
    edtJustificativa->setFocus();
}

int TJustificativaContigenciaNfe::IndiceDoTipo() const { return grupo->checkedId(); }

QString TJustificativaContigenciaNfe::Verificar() const { return VerificarJustificativa(edtJustificativa->text()); }

TInutilizacaoNumeroNfe::TInutilizacaoNumeroNfe(QWidget *dono) : TDialogoDeEventoNfe(dono)
{
    setObjectName(QStringLiteral("TInutilizacaoNumeroNfe"));
    setWindowTitle(QString::fromUtf8("Dados para a inutilização de números"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto numero = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setAlignment(Qt::AlignRight);
        // Letters can therefore be typed in the number fields; the range check refuses them on OK.
        e->setValidator(nullptr);
        return e;
    };
    edtNumeroInicial = numero("edtNumeroInicial");
    edtNumeroFinal = numero("edtNumeroFinal");
    f->addRow(QString::fromUtf8("Número inicial (*)"), edtNumeroInicial);
    f->addRow(QString::fromUtf8("Número final (*)"), edtNumeroFinal);
    auto *doc = new QHBoxLayout;
    edtCoddoc = new QLineEdit(this);
    edtCoddoc->setObjectName(QStringLiteral("edtCoddoc"));
    edtCoddoc->setMaxLength(3);
    cbxCoddoc = new QComboBox(this);
    cbxCoddoc->setObjectName(QStringLiteral("cbxCoddoc"));
    doc->addWidget(edtCoddoc);
    doc->addWidget(cbxCoddoc, 1);
    f->addRow(QStringLiteral("Documento (*)"), doc);
    edtSerie = new QLineEdit(this);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    edtSerie->setMaxLength(3);
    f->addRow(QString::fromUtf8("Série"), edtSerie);
    edtData = new QDateEdit(QDate::currentDate(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    f->addRow(QString::fromUtf8("Data da inutilização (*)"), edtData);
    edtJustificativa = new QLineEdit(this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    edtJustificativa->setMaxLength(255);
    f->addRow(QString::fromUtf8("Justificativa (mínimo de 15 caracteres) (*)"), edtJustificativa);
    l->addLayout(f);
    l->addWidget(new QLabel(QString::fromUtf8("(*) campo de preenchimento obrigatório"), this));
    // The code and the list follow each other.
    connect(edtCoddoc, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString c = t.toUpper();
        if (c != t)
            edtCoddoc->setText(c);
        cbxCoddoc->setCurrentIndex(cbxCoddoc->findData(c.trimmed()));
    });
    connect(cbxCoddoc, &QComboBox::activated, this, [this](int i) { edtCoddoc->setText(cbxCoddoc->itemData(i).toString()); });
    Botoes(l);
    edtNumeroInicial->setFocus();
}

// Fills the list after the dialog is built. Without a data module it returns at once and leaves
// the list as it was; an empty list lets no document through the check on OK.
void TInutilizacaoNumeroNfe::CarregarDocumentos(const QStringList &modelos)
{
    if (!ModuloDados)
        return;
    db::Dataset d(QStringLiteral("qryDocumentos"));
    d.setConnection(&ModuloDados->GeralAdm);
    d.setLockType(db::LockType::ReadOnly);
    QStringList marcas;
    // One named parameter per model, so the values never enter the SQL text: two models give "in
    // (:M0,:M1)", and the loop after setSql fills M0 and M1 by the same index.
    for (int i = 0; i < modelos.size(); ++i)
        marcas << QStringLiteral(":M%1").arg(i);
    d.setSql(QStringLiteral("select descdoc,coddoc,modfiscal from document\nwhere modfiscal in (%1)\norder by descdoc").arg(marcas.join(u',')));
    for (int i = 0; i < modelos.size(); ++i)
        d.paramByName(QStringLiteral("M%1").arg(i)).setValue(modelos.at(i));
    d.open();
    cbxCoddoc->clear();
    // The fields are read by position, in the order of the select: description, code, model. The
    // shown text cuts the description to 25 characters, while the item's data keeps the trimmed
    // code that both handlers and the final search use.
    for (; !d.eof(); d.next())
        cbxCoddoc->addItem(QStringLiteral("%1  %2  %3").arg(d.field(0).asString().trimmed().left(25), d.field(1).asString().trimmed(),
                                                          d.field(2).asString().trimmed()),
                           d.field(1).asString().trimmed());
    // Needed after filling: a combo box selects its first item when it goes from empty to filled,
    // which would show a document nobody chose. The search restores the entry for the code already
    // typed, or selects nothing if there is none.
    cbxCoddoc->setCurrentIndex(cbxCoddoc->findData(edtCoddoc->text().trimmed()));
}

// Gathers the fields as text, for the check and for the caller alike. Numbers and justification
// come as typed, with any outer blanks; the check trims its own copies, so whoever uses them
// afterwards has to do the same. The date is in ISO form, year first.
FaixaDeInutilizacao TInutilizacaoNumeroNfe::Faixa() const
{
    FaixaDeInutilizacao f;
    f.NumeroInicial = edtNumeroInicial->text();
    f.NumeroFinal = edtNumeroFinal->text();
    f.Documento = edtCoddoc->text().trimmed();
    f.DescricaoDoDocumento = cbxCoddoc->currentIndex() >= 0 ? cbxCoddoc->currentText() : QString();
    f.Serie = edtSerie->text().trimmed();
    f.Data = edtData->date().isValid() ? edtData->date().toString(Qt::ISODate) : QString();
    f.Justificativa = edtJustificativa->text();
    return f;
}

QString TInutilizacaoNumeroNfe::Verificar() const { return VerificarFaixaDeInutilizacao(Faixa()); }

// The sequence appears only in the title. The editor sets no maximum length, so a longer text can
// be typed or pasted and the 1000 limit acts on OK.
TTextoCCeNfe::TTextoCCeNfe(QWidget *dono, const QString &texto, const QString &sequencia) : TDialogoDeEventoNfe(dono)
{
    setObjectName(QStringLiteral("TTextoCCeNfe"));
    setWindowTitle(QStringLiteral("Dados da CC-e - Sequencial: ") + sequencia);
    auto *l = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QString::fromUtf8("Texto da correção (mínimo de 15 e máximo de 1000 caracteres)"), this);
    l->addWidget(rotulo);
    edtTextoCorrecao = new QPlainTextEdit(texto, this);
    rotulo->setBuddy(edtTextoCorrecao);
    edtTextoCorrecao->setObjectName(QStringLiteral("edtTextoCorrecao"));
    edtTextoCorrecao->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtTextoCorrecao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtTextoCorrecao->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(edtTextoCorrecao);
    Botoes(l);
    edtTextoCorrecao->setFocus();
}

QString TTextoCCeNfe::Verificar() const { return VerificarTextoDaCorrecao(edtTextoCorrecao->toPlainText()); }

TAjusteDuplicidadeNfe::TAjusteDuplicidadeNfe(QWidget *dono) : TDialogoDeEventoNfe(dono)
{
    setObjectName(QStringLiteral("TAjusteDuplicidadeNfe"));
    setWindowTitle(QStringLiteral("Busca Recibo na SEFAZ"));
    auto *l = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Recibo"), this);
    l->addWidget(rotulo);
    edtRecibo = new QLineEdit(this);
    rotulo->setBuddy(edtRecibo);
    edtRecibo->setObjectName(QStringLiteral("edtRecibo"));
    l->addWidget(edtRecibo);
    auto *lblProtocolo = new QLabel(QStringLiteral("Protocolo"), this);
    edtProtocolo = new QLineEdit(this);
    edtProtocolo->setObjectName(QStringLiteral("edtProtocolo"));
    // Hidden widgets take no space in the layout and are skipped by the focus, so Enter goes from
    // the receipt straight to the buttons. The check does not look at the protocol.
    lblProtocolo->hide();
    edtProtocolo->hide();
    l->addWidget(lblProtocolo);
    l->addWidget(edtProtocolo);
    Botoes(l);
    edtRecibo->setFocus();
}

QString TAjusteDuplicidadeNfe::Verificar() const { return VerificarRecibo(edtRecibo->text()); }

// Derives from QDialog directly, so it has neither the Enter filter nor Verificar; the two buttons
// close it with accept or reject.
TPerguntaNotaAutorizada::TPerguntaNotaAutorizada(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TPerguntaNotaAutorizada"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *l = new QVBoxLayout(this);
    const char *textos[4] = {
        "Este registro refere-se à uma Nota Fiscal Eletrônica de emissão própria que já foi autorizada, cancelada ou denegada. ",
        "Apenas algumas alterações serão permitidas para evitar desconformidade com as informações previamente enviadas para o estado ou para a prefeitura. ",
        "Após a alteração a tela será fechada e precisará ser reaberta caso seja necessária a edição de outro documento. ",
        "Deseja continuar?",
    };
    // The first and third paragraphs are bold and the last, the question itself, is 1.3 times
    // larger: a 10 point font becomes 13. The font is copied, changed and set back because font()
    // gives read-only access.
    for (int i = 0; i < 4; ++i) {
        lblTexto[i] = new QLabel(QString::fromUtf8(textos[i]), this);
        lblTexto[i]->setAlignment(Qt::AlignCenter);
        lblTexto[i]->setWordWrap(true);
        QFont f = lblTexto[i]->font();
        if (i == 0 || i == 2)
            f.setBold(true);
        if (i == 3)
            f.setPointSizeF(f.pointSizeF() * 1.3);
        lblTexto[i]->setFont(f);
        l->addWidget(lblTexto[i]);
    }
    lblTexto[2]->setStyleSheet(QStringLiteral("color: red"));
    btnNao = new QPushButton(QString::fromUtf8("Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnSim = new QPushButton(QStringLiteral("Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(btnSim);
    linha->addWidget(btnNao);
    l->addLayout(linha);
    setTabOrder(btnNao, btnSim);
    // "Não" is both the default and the focused button, so an Enter pressed without reading
    // refuses the edit.
    btnNao->setDefault(true);
    btnNao->setFocus();
    connect(btnSim, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNao, &QPushButton::clicked, this, &QDialog::reject);
}

bool PerguntarNotaAutorizada(QWidget *editor)
{
    // Lives on the stack for the modal call, and its parent is the editor's top-level window; a
    // null editor gives a dialog without a parent. Closing by Esc or the title bar also ends as
    // Rejected.
    TPerguntaNotaAutorizada pergunta(editor ? editor->window() : nullptr);
    return pergunta.exec() != QDialog::Rejected;
}

} // namespace nfe
