/*
 * Turns the codes typed for an account and a cheque document into the names shown beside them, and
 * builds the boxes that hold both. The two lookups share one helper but go to different databases:
 * accounts to the company's and documents to the general one. The boxes come back without any
 * signal connected, so the caller has to run the lookups when a code changes.
 */
#include "banking/cheques/ContaEDocumentoDoCheque.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace banking {

namespace {

// The statement must have a parameter called CODIGO and the wanted text in its first column. No
// row and a blank value both give an empty string, so callers cannot tell them apart.
QString PrimeiraColuna(db::Connection &c, const QString &sql, const QVariant &codigo)
{
    db::Dataset q;
    q.setConnection(&c);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

QLineEdit *Caixa(QWidget *dono, const char *nome, int tamanho, bool leitura)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho)
        e->setMaxLength(tamanho);
    e->setReadOnly(leitura);
    return e;
}

} // namespace

QString NomeDoBancoDaConta(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return {};
    // Text that is not a number becomes 0 and is looked up as account 0.
    return PrimeiraColuna(ModuloDados->Empresa, QStringLiteral("select NOMEBANCO from CONTA where CODCONTA = :CODIGO"), c.toInt());
}

QString DescricaoDoDocumentoDeCheque(const QString &codigo)
{
    const QString c = codigo.trimmed().toUpper();
    if (c.isEmpty())
        return {};
    return PrimeiraColuna(ModuloDados->Geral, QStringLiteral("select DESCDOC from DOCUMENT where CODDOC = :CODIGO and TIPO = 'Cheque'"), c);
}

// Fills rows 0 and 1 and columns 0 to 2 of the caller's grid, so further controls should start at
// row 2. The widgets belong to dono; the returned structure only points to them and must not
// outlive them.
TCamposContaEDocumento MontarContaEDocumento(QWidget *dono, QGridLayout *grade)
{
    TCamposContaEDocumento c;
    c.CodConta = Caixa(dono, "EdtCodConta", 3, false);
    c.Nomebanco = Caixa(dono, "EdtNomebanco", 0, true);
    c.CodDoc = Caixa(dono, "EdtCodDoc", 3, false);
    c.DescDoc = Caixa(dono, "EdtDescDoc", 0, true);
    auto *rotuloConta = new QLabel(QStringLiteral("Conta"), dono);
    rotuloConta->setBuddy(c.CodConta);
    auto *rotuloDoc = new QLabel(QStringLiteral("Documento"), dono);
    rotuloDoc->setBuddy(c.CodDoc);
    grade->addWidget(rotuloConta, 0, 0);
    grade->addWidget(c.CodConta, 0, 1);
    grade->addWidget(c.Nomebanco, 0, 2);
    grade->addWidget(rotuloDoc, 1, 0);
    grade->addWidget(c.CodDoc, 1, 1);
    grade->addWidget(c.DescDoc, 1, 2);
    return c;
}

// Call it after the list has been filled. The message is itself a top-level row, so the caller
// must clear the list before adding real rows and must not count it as a document.
void MostrarListaSemDocumentos(QTreeWidget *lista, bool pesquisado)
{
    if (lista->topLevelItemCount() != 0)
        return;
    auto *linha = new QTreeWidgetItem(lista, {pesquisado ? QString::fromUtf8("Não há documentos a exibir")
                                                         : QString::fromUtf8("Não foi realizada nenhuma pesquisa")});
    linha->setFlags(Qt::NoItemFlags);
}

} // namespace banking
