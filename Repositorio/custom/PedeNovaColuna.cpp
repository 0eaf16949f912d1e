/*
 * Adds, alters and drops columns of the table behind an open dataset, through free functions that
 * run the ALTER TABLE and a dialog that collects the input. The table is never passed in: it is
 * read from the dataset's SQL text, and the statement runs on the dataset's connection or else on
 * the company's. Both structural functions demand an administrator and raise on refusal before
 * touching the table. For plain tables the dialog shows those errors and answers false, as it does
 * on cancel. Tables with characteristics go to a separate editor, and need
 * UsarTabelaDeCaracteristicas called first to supply their id and master table.
 */
#include "Repositorio/custom/PedeNovaColuna.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/custom/EdicaoCaracteristicas.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ValidacaoDeExpressao.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The dataset's own connection wins, so the ALTER runs where its rows come from. Without one it
// falls back to the company connection, and the dereference of ModuloDados relies on LevantarErro
// not returning.
db::Connection &ConexaoDo(db::Dataset &dataSet)
{
    if (dataSet.connection())
        return *dataSet.connection();
    if (!ModuloDados)
        LevantarErro();
    return ModuloDados->Empresa;
}

// Raises rather than return an empty name, so callers can build SQL from the result without
// checking it.
QString TabelaDo(db::Dataset &dataSet)
{
    const QString tabela = ExtrairTabelaDoSQL(dataSet.sqlText());
    if (tabela.isEmpty())
        throw EErro(QStringLiteral("O comando do conjunto de dados '") + dataSet.name() + QStringLiteral("' não indica a tabela"));
    return tabela;
}

// With no ModuloDados there is no operator to check, and that counts as not being an
// administrator.
void SomenteAdministrador(const QString &tabela)
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode alterar a estrutura da tabela '") + tabela + u'\'');
}

// Asks the catalogue, so it also finds a column that the dataset's own select does not bring. Case
// is ignored: "cor" finds "Cor".
bool TemColuna(db::Connection &conexao, const QString &tabela, const QString &coluna)
{
    for (const db::ColumnInfo &c : conexao.catalog().columns(tabela))
        if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}

// Takes both the full names the dialog offers and one-letter codes, compared exactly, case and
// accents included. ("Numérico", 10, 2) gives DEC(10,2), but with 0 decimals it gives INT and the
// length is dropped; ("C", 30, 0) gives VARCHAR(30). An unknown type gives an empty string, which
// the caller has to turn into an error.
QString ObterTipoSQLDaColuna(const QString &tipo, int tamanho, int decimais)
{
    if (tipo == u"Texto" || tipo == u"T" || tipo == u"M")
        return QStringLiteral("TEXT");
    if (tipo == u"Inteiro" || tipo == u"I" || tipo == u"S")
        return QStringLiteral("INT");
    if (tipo == u"Numérico" || tipo == u"N")
        return decimais <= 0 ? QStringLiteral("INT") : QStringLiteral("DEC(%1,%2)").arg(tamanho).arg(decimais);
    if (tipo == u"Data" || tipo == u"D")
        return QStringLiteral("DATETIME");
    if (tipo == u"Caracter" || tipo == u"C")
        return QStringLiteral("VARCHAR(%1)").arg(tamanho);
    if (tipo == u"Blob" || tipo == u"B" || tipo == u"Binário")
        return QStringLiteral("IMAGE");
    return {};
}

// A name the table already has is not refused: that column is altered to the new type instead.
// Every check comes before the statement, so a refusal leaves the table as it was.
void AcrescentarColunaNaTabela(db::Dataset &dataSet, const QString &nome, const QString &tipo, int tamanho, int decimais)
{
    TAmpulheta ampulheta;
    const QString tabela = TabelaDo(dataSet);
    SomenteAdministrador(tabela);
    if (TabelaDoBancoGeral(tabela))
        throw EErro(QStringLiteral("A coluna '") + nome + QStringLiteral("' não pode ser criada na tabela '") + tabela +
                    QStringLiteral("', que fica no banco de dados geral, compartilhado por todas as empresas"));
    const QString tipoSQL = ObterTipoSQLDaColuna(tipo, tamanho, decimais);
    if (tipoSQL.isEmpty())
        throw EErro(QStringLiteral("O tipo '") + tipo + QStringLiteral("' da coluna '") + nome +
                    QStringLiteral("' não tem tipo correspondente no banco de dados"));
    // Identifiers cannot be bound as parameters, so the table and the typed name are quoted before
    // they are joined into the statement.
    const QString tabelaSQL = QuotarIdentificador(tabela);
    const QString nomeSQL = QuotarIdentificador(nome);
    db::Connection &conexao = ConexaoDo(dataSet);
    // The catalogue decides between adding and altering: a refused ADD would spoil the
    // transaction the statement may be part of.
    const bool existe = dataSet.findField(nome) || TemColuna(conexao, tabela, nome);
    // NULL is written in both forms: rows already in the table have no value for an added column,
    // and an altered one goes on accepting nulls.
    conexao.execute(QStringLiteral("ALTER TABLE ") + tabelaSQL + (existe ? QStringLiteral(" ALTER COLUMN ") : QStringLiteral(" ADD ")) +
                    nomeSQL + u' ' + tipoSQL + QStringLiteral(" NULL"));
}

// Looks for whatever depends on the column before dropping it, so the operator reads which key,
// index or relation holds it instead of a database error.
void RemoverColunaDaTabela(db::Dataset &dataSet, const QString &coluna)
{
    const QString tabela = TabelaDo(dataSet);
    SomenteAdministrador(tabela);
    db::Connection &conexao = ConexaoDo(dataSet);
    for (const db::ColumnInfo &c : conexao.catalog().columns(tabela))
        if (c.name.compare(coluna, Qt::CaseInsensitive) == 0 && c.primaryKey)
            throw EErro(QStringLiteral("A coluna '") + coluna + QStringLiteral("' não pode ser removida: é a chave da tabela '") +
                        tabela + u'\'');
    // Being one of several columns is enough: an index on (A, B) blocks the removal of B as well
    // as of A.
    for (const db::IndexInfo &i : conexao.catalog().indexes(tabela))
        for (const QString &c : i.columns)
            if (c.compare(coluna, Qt::CaseInsensitive) == 0)
                throw EErro(QStringLiteral("A coluna '") + coluna + QStringLiteral("' não pode ser removida: é usada ") +
                            (i.primaryKey ? QStringLiteral("pela chave") : QStringLiteral("pelo índice '") + i.name + u'\'') +
                            QStringLiteral(" da tabela '") + tabela + u'\'');
    // A relation may have no name in the catalogue; the message then leaves it out and identifies
    // the relation by the referenced table alone.
    for (const db::ForeignKeyInfo &k : conexao.catalog().foreignKeys(tabela))
        for (const QString &c : k.columns)
            if (c.compare(coluna, Qt::CaseInsensitive) == 0)
                throw EErro(QStringLiteral("A coluna '") + coluna + QStringLiteral("' não pode ser removida: é usada pela relação ") +
                            (k.name.isEmpty() ? QString() : u'\'' + k.name + QStringLiteral("' ")) +
                            QStringLiteral("com a tabela '") + k.referencedTable + u'\'');
    conexao.execute(QStringLiteral("ALTER TABLE ") + QuotarIdentificador(tabela) + QStringLiteral(" DROP COLUMN ") +
                    QuotarIdentificador(coluna));
}

// A null field still yields a value of its kind: 0.0, 0, a null QDateTime or a null string, so the
// caller gets a typed QVariant in each case. Only the first three letters of the type name are
// compared, and a type outside the three prefixes is read as text.
QVariant ObterValorDoCampo(const db::Field &campo)
{
    const QString tipo = ObterNomeDoTipoDeCampo(campo.dataType()).left(3);
    if (tipo == u"Num")
        return campo.isNull() ? 0.0 : campo.asFloat();
    if (tipo == u"Int")
        return campo.isNull() ? 0 : campo.asInteger();
    if (tipo == u"Dat")
        return campo.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(campo.asDateTime());
    return campo.isNull() ? QString() : campo.asString();
}

TPedeNovaColuna::TPedeNovaColuna(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeNovaColuna"));
    setWindowTitle(QStringLiteral("Nova coluna"));
    setFixedSize(300, 170);
    auto rotulo = [this](const char *nome, const char *texto, int y) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setGeometry(12, y + 3, 80, 16);
        return l;
    };
    lblNome = rotulo("lblNome", "Nome:", 12);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setGeometry(96, 12, 190, 21);
    lblTipo = rotulo("lblTipo", "Tipo:", 40);
    edtTipo = new QComboBox(this);
    edtTipo->setObjectName(QStringLiteral("edtTipo"));
    edtTipo->setGeometry(96, 40, 190, 21);
    edtTipo->addItems({QStringLiteral("Caracter"), QStringLiteral("Numérico"), QStringLiteral("Data"), QStringLiteral("Texto"),
                       QStringLiteral("Blob")});
    lblComprimento = rotulo("lblComprimento", "Comprimento:", 68);
    edtComprimento = new QSpinBox(this);
    edtComprimento->setObjectName(QStringLiteral("edtComprimento"));
    edtComprimento->setGeometry(96, 68, 70, 21);
    // The box starts at 1, since its initial 0 is raised to the minimum; a Caracter column
    // accepted untouched is therefore VARCHAR(1).
    edtComprimento->setRange(1, 999);
    lblDecimais = rotulo("lblDecimais", "Decimais:", 96);
    edtDecimais = new QSpinBox(this);
    edtDecimais->setObjectName(QStringLiteral("edtDecimais"));
    edtDecimais->setGeometry(96, 96, 70, 21);
    edtDecimais->setRange(0, 8);
    lblNome->setBuddy(edtNome);
    lblTipo->setBuddy(edtTipo);
    lblComprimento->setBuddy(edtComprimento);
    lblDecimais->setBuddy(edtDecimais);

    pnlRemover = new QWidget(this);
    pnlRemover->setObjectName(QStringLiteral("pnlRemover"));
    // The panel ends at y = 125, above the buttons at 135, so adding and removing share the same
    // OK and Cancelar.
    pnlRemover->setGeometry(0, 0, 300, 125);
    auto *lblColuna = new QLabel(QStringLiteral("Nome:"), pnlRemover);
    lblColuna->setGeometry(12, 15, 80, 16);
    edtColunaRemover = new QComboBox(pnlRemover);
    edtColunaRemover->setObjectName(QStringLiteral("edtColunaRemover"));
    lblColuna->setBuddy(edtColunaRemover);
    edtColunaRemover->setGeometry(96, 12, 190, 21);
    pnlRemover->hide();

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(130, 135, 75, 25);
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(211, 135, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtTipo, &QComboBox::currentIndexChanged, this, &TPedeNovaColuna::edtTipoChange);
    connect(edtNome, &QLineEdit::textChanged, this, &TPedeNovaColuna::edtNomeChange);
    connect(edtColunaRemover, &QComboBox::currentIndexChanged, this, &TPedeNovaColuna::edtColunaRemoverChange);
    // The types were added before the signals were connected, so the first state is set by hand:
    // "Caracter" leaves the decimals disabled, and the empty name disables OK.
    edtTipoChange();
    edtNomeChange();
}

void TPedeNovaColuna::edtTipoChange()
{
    const QString tipo = edtTipo->currentText();
    const bool numerico = tipo == u"Numérico";
    lblDecimais->setEnabled(numerico);
    edtDecimais->setEnabled(numerico);
    const bool comprimento = tipo != u"Data" && tipo != u"Texto";
    lblComprimento->setEnabled(comprimento);
    edtComprimento->setEnabled(comprimento);
}

void TPedeNovaColuna::edtNomeChange()
{
    btnOK->setEnabled(!edtNome->text().trimmed().isEmpty());
}

// Index 0 is the "<Selecionar coluna>" line and -1 an empty list; neither names a column.
void TPedeNovaColuna::edtColunaRemoverChange()
{
    btnOK->setEnabled(edtColunaRemover->currentIndex() > 0);
}

void TPedeNovaColuna::UsarTabelaDeCaracteristicas(const QString &idTabela, const QString &tabelaMestre)
{
    ModoCaracteristica = true;
    IdTabela = idTabela;
    TabelaMestre = tabelaMestre;
}

bool TPedeNovaColuna::AcrescentarColuna(db::Dataset &dataSet)
{
    // The empty first argument asks the editor for a new characteristic, where AlterarColuna
    // passes the column's name. This path is outside the try, so a dataset without a recognisable
    // table raises to the caller.
    if (ModoCaracteristica)
        return EditarCaracteristicaDeTabela(QString(), IdTabela, TabelaMestre, TabelaDo(dataSet));
    setWindowTitle(QStringLiteral("Nova coluna"));
    pnlRemover->hide();
    if (ui::runModal(this) != QDialog::Accepted)
        return false;
    try {
        // Declared inside the try, so it is destroyed before the handler shows the message.
        TAmpulheta ampulheta;
        // A disabled spin box keeps its last number, so decimals typed before switching to another
        // type are passed as 0.
        AcrescentarColunaNaTabela(dataSet, edtNome->text().trimmed(), edtTipo->currentText(), edtComprimento->value(),
                                  edtDecimais->isEnabled() ? edtDecimais->value() : 0);
        return true;
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(this, e, QStringLiteral("TPedeNovaColuna.AcrescentarColuna"));
        return false;
    }
}

bool TPedeNovaColuna::RemoverColuna(db::Dataset &dataSet, int primeiroCampo, const QStringList &fixas)
{
    // Hidden rather than just covered by the panel, so the keyboard cannot reach them either.
    for (QWidget *w : std::initializer_list<QWidget *>{lblNome, edtNome, lblTipo, edtTipo, lblComprimento, edtComprimento,
                                                       lblDecimais, edtDecimais})
        w->hide();
    pnlRemover->show();
    pnlRemover->raise();
    setWindowTitle(QStringLiteral("Remover coluna"));
    edtColunaRemover->clear();
    edtColunaRemover->addItem(QStringLiteral("<Selecionar coluna>"));
    // With fields Id, Nome, Cor, Peso, a primeiroCampo of 2 and "cor" in fixas, only Peso is
    // offered. A negative start counts as 0.
    for (int i = std::max(0, primeiroCampo); i < dataSet.fieldCount(); ++i)
        if (!fixas.contains(dataSet.field(i).fieldName(), Qt::CaseInsensitive))
            edtColunaRemover->addItem(dataSet.field(i).fieldName());
    edtColunaRemover->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits nothing when the index is already 0, and OK
    // must start disabled.
    edtColunaRemoverChange();
    if (ui::runModal(this) != QDialog::Accepted || edtColunaRemover->currentIndex() <= 0)
        return false;
    // The column goes with every value it holds: asked once more, naming it.
    const QString coluna = edtColunaRemover->currentText();
    // Only the answer 6 goes on to the drop; any other leaves the table untouched and returns
    // false.
    if (MensagemPergunta(QStringLiteral("A coluna '%1' será removida com todos os seus dados. Confirma ?").arg(coluna), 4 | 0x100) != 6)
        return false;
    try {
        TAmpulheta ampulheta;
        RemoverColunaDaTabela(dataSet, coluna);
        return true;
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(this, e, QStringLiteral("TPedeNovaColuna.RemoverColuna"));
        return false;
    }
}

bool TPedeNovaColuna::AlterarColuna(db::Dataset &dataSet, const QString &coluna)
{
    return EditarCaracteristicaDeTabela(coluna, IdTabela, TabelaMestre, TabelaDo(dataSet));
}

// Drops the column and deletes its row in [Características] as one unit. It asks nothing and
// catches nothing: a refusal from RemoverColunaDaTabela leaves before the commit and reaches the
// caller, so the only value returned is true. IdTabela has to be set beforehand, as it selects the
// row to delete.
bool TPedeNovaColuna::RemoverColunaDeCaracteristica(db::Dataset &dataSet, const QString &coluna)
{
    TAmpulheta ampulheta;
    db::Connection &conexao = ConexaoDo(dataSet);
    db::TransactionGuard transacao(conexao);
    RemoverColunaDaTabela(dataSet, coluna);
    db::Dataset excluir(QStringLiteral("qryExcluirCaracteristica"));
    // The same connection that RemoverColunaDaTabela resolves for this dataset, so the delete
    // falls inside the transaction opened above.
    excluir.setConnection(&conexao);
    excluir.setSql(QStringLiteral("delete from [Características] where Nome = :Nome and idTabela = :idTabela"));
    excluir.paramByName(QStringLiteral("Nome")).setValue(coluna);
    excluir.paramByName(QStringLiteral("idTabela")).setValue(IdTabela);
    excluir.execSQL();
    transacao.commit();
    return true;
}
