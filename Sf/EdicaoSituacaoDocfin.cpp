/*
 * Lets the operator change the situation of one document and writes it straight to the database.
 * One static list of codes and texts feeds both the combo box and TextoDaSituacao, so a code added
 * there appears in both. The OK button calls Gravar, which updates the payable or receivable table
 * in its own transaction, and the dialog's result tells the caller whether anything was written.
 */
#include "Sf/EdicaoSituacaoDocfin.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/Protegido.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const std::vector<SituacaoDoDocumento> &SituacoesDosDocumentos()
{
    static const std::vector<SituacaoDoDocumento> s = {
        {"P", "Entrada Pendente"}, {"Q", "Entrada quitada"}, {"T", "Transferido"}, {"A", "Agrupado"}, {"R", "Renegociado"},
        {"D", "Devolvido"},        {"I", "Interno"},         {"S", "Descontado"},  {"C", "Cancelado"},
    };
    return s;
}

// Blanks around the code are ignored but case is not: " Q " gives "Entrada quitada" and "q" gives
// "Indefinido".
QString TextoDaSituacao(const QString &codigo)
{
    for (const SituacaoDoDocumento &s : SituacoesDosDocumentos())
        if (codigo.trimmed() == QLatin1String(s.Codigo))
            return QString::fromUtf8(s.Texto);
    return QStringLiteral("Indefinido");
}

TEdicaoSituacaoDocfin::TEdicaoSituacaoDocfin(QWidget *owner, const QString &sitpgto, int numint, bool receber)
    : QDialog(owner), anterior_(sitpgto.trimmed()), numint_(numint), receber_(receber)
{
    setObjectName(QStringLiteral("EdicaoSituacaoDocfin"));
    setWindowTitle(QStringLiteral("Situação do documento nº %1").arg(numint));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    cbxSituacao = new QComboBox(this);
    cbxSituacao->setObjectName(QStringLiteral("cbxSituacao"));
    for (const SituacaoDoDocumento &s : SituacoesDosDocumentos())
        cbxSituacao->addItem(QString::fromUtf8(s.Texto), QString::fromLatin1(s.Codigo));
    // findData returns -1 for a code outside the list, and max turns that into 0, the first entry.
    cbxSituacao->setCurrentIndex(std::max(0, cbxSituacao->findData(anterior_)));
    campos->addRow(QStringLiteral("Situação"), cbxSituacao);
    layout->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    // OK on an unchanged situation closes as rejected, so an accepted result means that a row was
    // updated.
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoSituacaoDocfin::btnOKClick"), [this] {
                if (Gravar())
                    accept();
                else
                    reject();
            }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TEdicaoSituacaoDocfin::Gravar()
{
    const QString nova = cbxSituacao->currentData().toString();
    // Returning here also keeps DATASIT as it was when the situation does not change.
    if (nova == anterior_)
        return false;
    const QString tabela = receber_ ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString sql = QStringLiteral("update %1 set SITPGTO = :SITPGTO, DATASIT = :DATASIT where NUMINT = :NUMINT").arg(tabela);
    db::Params p;
    p.parseFrom(sql);
    p.byName(QStringLiteral("SITPGTO")).setValue(nova);
    // The date comes from the server, not the workstation, and is stored at midnight.
    p.byName(QStringLiteral("DATASIT")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    p.byName(QStringLiteral("NUMINT")).setValue(numint_);
    db::TransactionGuard t(ModuloDados->Empresa);
    // NUMINT must hit exactly one row. With any other count the exception leaves before commit, so
    // the change is not confirmed.
    if (ModuloDados->Empresa.execute(sql, p) != 1)
        throw EErro(QStringLiteral("O documento nº %1 não existe mais.").arg(numint_));
    t.commit();
    // Updated only after the commit, so another Gravar compares with what is really stored and a
    // failed one can be tried again.
    anterior_ = nova;
    return true;
}
