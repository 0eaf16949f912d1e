/*
 * Keeps report models in the [Relatório] table, remembers which model was chosen for a report,
 * checks the operator's right to change or delete one, and turns models into reports and back.
 * TModelosDeRelatorio works on one open query: Localizar moves it to a row, and the other methods
 * read that row. Writes go through separate commands, after which the query is opened again. The
 * remembered choice is a list of name=value lines kept by ModuloDados, and the models that come
 * with the program are read from XML files.
 */
#include "Repositorio/reports/ModelosRelatorio.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"

#include "platform/report/Error.h"
#include "platform/os/SystemUser.h"
#include "platform/report/ReportXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

EErro naoEncontrado(const QString &nome)
{
    return EErro(QStringLiteral("Modelo '%1' não foi encontrado").arg(nome));
}

}

// Without a connection the company's is used, and with no data module either it stays null. The
// query is only prepared here; it runs in Abrir, or at the first Nomes or Localizar.
TModelosDeRelatorio::TModelosDeRelatorio(db::Connection *conexao)
    : conexao_(conexao ? conexao : (ModuloDados ? &ModuloDados->Empresa : nullptr))
{
    qryRelatorios.setConnection(conexao_);
    qryRelatorios.setSql(QStringList{
        QStringLiteral("SELECT Identificador, Nome, Modelo, Tipo,"),
        QStringLiteral("       CASE WHEN Tipo = 'Fr3' OR Tipo = 'Fas' THEN NULL ELSE Tipo END AS dTipo"),
        QStringLiteral("FROM [Relatório]"),
        QStringLiteral("WHERE Identificador = :Identificador OR Identificador = :IdentificadorDaClasse"),
        QStringLiteral("ORDER BY Nome")});
}

void TModelosDeRelatorio::Abrir(const QString &identificador)
{
    identificador_ = identificador;
    qryRelatorios.close();
    qryRelatorios.paramByName(QStringLiteral("Identificador")).setValue(identificador);
    // Models may lie under the identifier or under the same name with a T in front:
    // Abrir("Vendas") also brings those of "TVendas".
    qryRelatorios.paramByName(QStringLiteral("IdentificadorDaClasse")).setValue(u'T' + identificador);
    qryRelatorios.open();
}

QStringList TModelosDeRelatorio::Nomes()
{
    if (!qryRelatorios.isActive())
        Abrir(identificador_);
    QStringList nomes;
    for (qryRelatorios.first(); !qryRelatorios.eof(); qryRelatorios.next())
        nomes << qryRelatorios.fieldByName(QStringLiteral("Nome")).asString();
    return nomes;
}

// On true the query stands on the row found, and Modelo, Tipo, Gravar and Excluir rely on this to
// read its other fields. On false it stands past the last row.
bool TModelosDeRelatorio::Localizar(const QString &nome)
{
    if (!qryRelatorios.isActive())
        Abrir(identificador_);
    // Exactly, as the window finds its model (the collation of the column ignores case).
    for (qryRelatorios.first(); !qryRelatorios.eof(); qryRelatorios.next())
        if (qryRelatorios.fieldByName(QStringLiteral("Nome")).asString() == nome)
            return true;
    return false;
}

QByteArray TModelosDeRelatorio::Modelo(const QString &nome)
{
    if (!Localizar(nome))
        throw naoEncontrado(nome);
    return qryRelatorios.fieldByName(QStringLiteral("Modelo")).asBytes();
}

QString TModelosDeRelatorio::Tipo(const QString &nome)
{
    if (!Localizar(nome))
        throw naoEncontrado(nome);
    return qryRelatorios.fieldByName(QStringLiteral("Tipo")).asString();
}

void TModelosDeRelatorio::Gravar(const QString &nome, const QByteArray &modelo, const QString &tipo)
{
    // A model kept under the class's name is replaced where it lies, not doubled under the
    // report's identifier.
    QString dono = identificador_;
    const bool existe = Localizar(nome);
    // Read while the query still stands on the row Localizar found. A new name keeps the
    // identifier given to Abrir.
    if (existe)
        dono = qryRelatorios.fieldByName(QStringLiteral("Identificador")).asString();
    db::Dataset comando(QStringLiteral("GravarModelo"));
    comando.setConnection(conexao_);
    comando.setSql(existe ? QStringLiteral("UPDATE [Relatório] SET Modelo = :Modelo, Tipo = :Tipo "
                                           "WHERE Identificador = :Identificador AND Nome = :Nome")
                          : QStringLiteral("INSERT INTO [Relatório] (Identificador, Nome, Modelo, Tipo) "
                                           "VALUES (:Identificador, :Nome, :Modelo, :Tipo)"));
    // Both statements use the same four parameter names, so one set of assignments serves the
    // update and the insert.
    comando.paramByName(QStringLiteral("Identificador")).setValue(dono);
    comando.paramByName(QStringLiteral("Nome")).setValue(nome);
    comando.paramByName(QStringLiteral("Modelo")).setValue(modelo);
    comando.paramByName(QStringLiteral("Tipo")).setValue(tipo);
    comando.execSQL();
    // Localizar and Nomes reopen only a closed query, so without this they would go on reading the
    // rows from before the write.
    Abrir(identificador_);
}

void TModelosDeRelatorio::Excluir(const QString &nome)
{
    if (!Localizar(nome))
        throw naoEncontrado(nome);
    // Only the row found: a model of the same name under the report's other name is another
    // model, and stays.
    const QString dono = qryRelatorios.fieldByName(QStringLiteral("Identificador")).asString();
    db::Dataset comando(QStringLiteral("ExcluirModelo"));
    comando.setConnection(conexao_);
    comando.setSql(QStringLiteral("DELETE FROM [Relatório] WHERE Identificador = :Identificador AND Nome = :Nome"));
    comando.paramByName(QStringLiteral("Identificador")).setValue(dono);
    comando.paramByName(QStringLiteral("Nome")).setValue(nome);
    comando.execSQL();
    Abrir(identificador_);
}

// Returns the key the choice is kept under. With "S" in ModeloPorUsuário each operator has a
// choice of their own: operator ANA and report Vendas give "ANA Vendas". In every other case, a
// missing column or an empty table included, all share the plain identifier.
QString ChaveDaEscolhaDoModelo(const QString &identificador)
{
    if (!ModuloDados)
        return identificador;
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive())
        p.open();
    const db::Field *porUsuario = p.findField(QStringLiteral("ModeloPorUsuário"));
    if (porUsuario && !p.isEmpty() && porUsuario->asString() == QLatin1String("S"))
        return ModuloDados->ObterNomeOperador() + u' ' + identificador;
    return identificador;
}

namespace {
const QString kNome = QStringLiteral("edtModelo.Text");
const QString kUsar = QStringLiteral("cbxUsarModelo.Checked");

// The sign is part of the comparison, so a name that merely begins like another doesn't match.
// "edtModelo.Text=A=B" gives "A=B", and a name that is absent gives an empty text.
QString valorDe(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + u'='))
            return l.mid(nome.size() + 1);
    return {};
}

// Changes the first line of that name in place, so the order of the lines is kept, or adds one at
// the end.
void definir(QStringList &linhas, const QString &nome, const QString &valor)
{
    for (QString &l : linhas)
        if (l.startsWith(nome + u'=')) {
            l = nome + u'=' + valor;
            return;
        }
    linhas << nome + u'=' + valor;
}
}

TEscolhaDoModelo RestaurarEscolhaDoModelo(const QString &chave)
{
    QStringList linhas;
    ModuloDados->LerOpcoes(chave, linhas);
    // Only a stored "S" counts as ticked; a key with nothing stored gives an empty name and false.
    TEscolhaDoModelo e{valorDe(linhas, kNome), valorDe(linhas, kUsar) == QLatin1String("S"), {}};
    for (const QString &l : std::as_const(linhas))
        if (!l.startsWith(kNome + u'=') && !l.startsWith(kUsar + u'='))
            e.Outras << l;
    return e;
}

void GuardarEscolhaDoModelo(const QString &chave, const TEscolhaDoModelo &escolha)
{
    QStringList linhas;
    // The stored lines are read first and changed one by one, so options that are not part of the
    // choice survive. For the same reason, a line left out of Outras is not removed from the
    // store.
    ModuloDados->LerOpcoes(chave, linhas);
    definir(linhas, kNome, escolha.Nome);
    definir(linhas, kUsar, escolha.Usar ? QStringLiteral("S") : QStringLiteral("N"));
    for (const QString &l : escolha.Outras)
        if (const qsizetype igual = l.indexOf(u'='); igual > 0)
            definir(linhas, l.left(igual), l.mid(igual + 1));
    ModuloDados->GravarOpcoes(chave, linhas);
}

// Returns quietly when the operator may go on and throws otherwise, so it has to be called before
// the model is touched. Administrators pass without a query.
void VerificarDireitoSobreModelo(TDireitoSobreModelo direito, const QString &nome)
{
    if (LoginAdministrador(ModuloDados->UsuarioOperador))
        return;
    db::Dataset grupo(QStringLiteral("qryGrupo"));
    grupo.setConnection(&ModuloDados->EmpresaAdm);
    grupo.setLockType(db::LockType::ReadOnly);
    grupo.setSql(QStringList{QStringLiteral("select g.ALTERACAO, g.EXCLUSAO"),
                             QStringLiteral("from OPERADOR o join GRPOPD g on g.CODIGO = o.GRUPO"),
                             QStringLiteral("where o.NOME = :NOME")});
    grupo.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
    grupo.open();
    const bool excluir = direito == TDireitoSobreModelo::Excluir;
    const QString coluna = excluir ? QStringLiteral("EXCLUSAO") : QStringLiteral("ALTERACAO");
    // The join gives no row for an operator without a group, and that counts as a refusal. Blanks
    // and small letters in the column don't matter: "s " is accepted.
    if (grupo.isEmpty() || grupo.fieldByName(coluna).asString().trimmed().toUpper() != u"S")
        throw EErro(QStringLiteral("O seu grupo de operadores não tem permissão para %1 o modelo '%2'")
                        .arg(excluir ? QStringLiteral("excluir") : QStringLiteral("alterar"), nome));
}

QByteArray ModeloDoRelatorio(const report::Report &relatorio)
{
    return report::ReportXml::save(relatorio);
}

void CarregarModeloNoRelatorio(const QByteArray &modelo, report::Report &relatorio)
{
    try {
        report::ReportXml::load(modelo, relatorio);
    } catch (const report::Error &e) {
        // Rethrown as the program's own exception type with the same message, so callers have one
        // type to handle.
        throw EErro(e.message());
    }
}

QString ArquivoDoModeloDoPrograma(const QString &nome)
{
    const QString arquivo = QStringLiteral("relatorios/") + nome + QStringLiteral(".xml");
    const QString aoLado = QDir(os::programFolder()).filePath(arquivo);
    if (QFile::exists(aoLado))
        return aoLado;
    // The folder of the dictionary file is the second choice, and its path is returned without a
    // test for the file. A missing model therefore shows only when CarregarModeloDoPrograma fails
    // to open it.
    return QFileInfo(ArquivoDoDicionario()).dir().filePath(arquivo);
}

void CarregarModeloDoPrograma(const QString &nome, report::Report &relatorio)
{
    QFile arquivo(ArquivoDoModeloDoPrograma(nome));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw naoEncontrado(nome);
    CarregarModeloNoRelatorio(arquivo.readAll(), relatorio);
}
