/*
 * Composes a document's history from a few labelled fields and takes such a text apart again. A
 * fixed table of patterns gives each type its title, labels, edit names and empty-field message,
 * and the dialog builds its edits from the chosen pattern. ComporHistorico runs the whole path: it
 * finds the pattern, fills the dialog from the current text, and replaces that text only when the
 * dialog is confirmed. Writing and reading both rely on the same labels in the same order.
 */
#include "Sf/consultas/EdicaoHistorico.h"

#include "Repositorio/core/Mensagens.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Built on the first call and kept for the life of the program, because ModeloDoHistorico hands
// out pointers into it and the dialog keeps a reference. Changing a label here stops histories
// already written with the old one from being split into that field.
const std::vector<ModeloDeHistorico> &Modelos()
{
    static const std::vector<ModeloDeHistorico> modelos = {
        {1, "Prestadores de serviço",
         {{"Medição nº:", "edtMedicao", false}, {"Contrato nº:", "edtContrato", false}, {"Período de:", "edtDataIni", true},
          {"até:", "edtDataFim", true}},
         "Os campos do histórico são obrigatórios"},
        {2, "Telefonia", {{"Nº Tel.:", "edtTelefone", false}}, "O telefone é obrigatório"},
        {3, "Processos Judiciais", {{"Reclamante:", "edtReclamante", false}, {"Nº processo:", "edtProcesso", false}},
         "Os campos do histórico são obrigatórios"},
        {4, "Alugueis/IPTU/Energia/Água",
         {{"Endereço:", "edtEndereco", false}, {"Período de:", "edtDataIni", true}, {"até:", "edtDataFim", true}},
         "Os campos do histórico são obrigatórios"},
        {5, "Locação de equipamentos/veículos",
         {{"Periodo:", "edtPeriodo", false}, {"Identificação:", "edtIdentificacao", false}},
         "Os campos do histórico são obrigatórios"},
        {6, "FINAMES", {{"Parcela:", "edtParcela", false}, {"Contrato:", "edtContrato", false}},
         "Os campos do histórico são obrigatórios"},
        {7, "Movimento de Caixa", {{"Nº:", "edtNumero", false}}, "O número é obrigatório"},
        {8, "Multas veículos/IPVA/Seguro/Taxas", {{"Placa nº:", "edtPlaca", false}}, "A placa é obrigatória"},
    };
    return modelos;
}

// A date edit's text with no digit typed is empty.
bool Vazio(const QLineEdit *e, bool data)
{
    const QString t = e->text();
    if (!data)
        return t.isEmpty();
    // The mask's slashes stay in the text, so isEmpty would take an untouched date for a filled
    // one. A single digit is enough to count as typed.
    return !std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

const ModeloDeHistorico *ModeloDoHistorico(int tipo)
{
    for (const ModeloDeHistorico &m : Modelos())
        if (m.Tipo == tipo)
            return &m;
    return nullptr;
}

// Pattern 6 with the values 3 and 45 gives "Parcela: 3 Contrato: 45". A value missing from the
// list is taken as empty, and its label is still written.
QString MontarHistorico(const ModeloDeHistorico &m, const QStringList &valores)
{
    QStringList partes;
    for (size_t i = 0; i < m.Campos.size(); ++i)
        partes << QString::fromUtf8(m.Campos[i].Rotulo) + u' ' + valores.value(int(i));
    return partes.join(u' ');
}

// In "Parcela: 3 Contrato: 45" the first label ends at position 8 and the next one starts at 11,
// so the text between them trims to "3". The search goes on from 11 and the last field takes the
// rest, "45". The result has one entry for each field of the pattern.
QStringList ValoresDoHistorico(const ModeloDeHistorico &m, const QString &historico)
{
    QStringList valores;
    int de = 0;
    for (size_t i = 0; i < m.Campos.size(); ++i) {
        const QString rotulo = QString::fromUtf8(m.Campos[i].Rotulo);
        const int p = historico.indexOf(rotulo, de);
        if (p < 0) {
            // An absent label gives an empty value and leaves the search position alone, so the
            // labels after it can still be found.
            valores << QString();
            continue;
        }
        const int inicio = p + int(rotulo.size());
        int fim = int(historico.size());
        if (i + 1 < m.Campos.size()) {
            // Only the label directly after this one ends the value. When it is absent the value
            // runs to the end of the text.
            const int seguinte = historico.indexOf(QString::fromUtf8(m.Campos[i + 1].Rotulo), inicio);
            if (seguinte >= 0)
                fim = seguinte;
        }
        valores << historico.mid(inicio, fim - inicio).trimmed();
        de = fim;
    }
    return valores;
}

TEdicaoHistorico::TEdicaoHistorico(QWidget *owner, const ModeloDeHistorico &modelo) : QDialog(owner), modelo_(modelo)
{
    setObjectName(QStringLiteral("EdicaoHistorico%1").arg(modelo.Tipo));
    setWindowTitle(QStringLiteral("Histórico montado - ") + QString::fromUtf8(modelo.Titulo));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    layout->addLayout(campos);
    for (const ModeloDeHistorico::Campo &c : modelo.Campos) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(c.Nome));
        if (c.Data)
            e->setInputMask(QStringLiteral("00/00/0000;_"));
        auto *rotulo = new QLabel(QString::fromUtf8(c.Rotulo), this);
        rotulo->setBuddy(e);
        campos->addRow(rotulo, e);
        // Kept in the order of modelo.Campos: the other methods pair an edit with its field by
        // index.
        edicoes_.push_back(e);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancel);
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TEdicaoHistorico::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TEdicaoHistorico::PreencherDoHistorico(const QString &historico)
{
    const QStringList valores = ValoresDoHistorico(modelo_, historico);
    for (size_t i = 0; i < edicoes_.size(); ++i)
        edicoes_[i]->setText(valores.value(int(i)));
}

QStringList TEdicaoHistorico::Valores() const
{
    QStringList r;
    for (const QLineEdit *e : edicoes_)
        r << e->text();
    return r;
}

void TEdicaoHistorico::btnOkClick()
{
    // Stops at the first empty field and puts the focus there, so one message is shown at a time.
    for (size_t i = 0; i < edicoes_.size(); ++i)
        if (Vazio(edicoes_[i], modelo_.Campos[i].Data)) {
            MensagemAdvertencia(QString::fromUtf8(modelo_.MensagemDeCampoVazio));
            edicoes_[i]->setFocus();
            return;
        }
    TextoMontado = MontarHistorico(modelo_, Valores());
    accept();
}

void TEdicaoHistorico::keyPressEvent(QKeyEvent *e)
{
    // Enter moves on, as in the other data entry windows; OK is a click.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !btnOk->hasFocus()) {
        // Without this, QDialog would let Enter press its default button and could confirm a
        // half-filled form. With the focus on OK the key goes on to the base class.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool ComporHistorico(QWidget *owner, int tipo, QString &historico)
{
    const ModeloDeHistorico *m = ModeloDoHistorico(tipo);
    if (!m)
        return false;
    TEdicaoHistorico dialogo(owner, *m);
    // The fields start from what the current history already holds, so a composed text can be
    // reopened and corrected. Words in front of the first label belong to no field and are lost
    // once the new text is confirmed.
    dialogo.PreencherDoHistorico(historico);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return false;
    historico = dialogo.TextoMontado;
    return true;
}
