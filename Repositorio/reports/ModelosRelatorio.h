#pragma once
#include "platform/db/Dataset.h"

#include <QByteArray>
#include <QString>

namespace db {
class Connection;
}
namespace report {
class Report;
}

// Kinds of model in column Tipo.
inline const QString TipoModeloRelatorio = QStringLiteral("Fas");
inline const QString TipoModeloFTO = QStringLiteral("FTO");

// The models of one report in table Relatório: those stored under its identifier and under
// "T" + the identifier (its window's class name). Names are looked up exactly.
class TModelosDeRelatorio {
public:
    // On the company connection of the data module when none is given.
    explicit TModelosDeRelatorio(db::Connection *conexao = nullptr);

    // Identificador, Nome, Modelo, Tipo and dTipo (null for "Fas").
    db::Dataset qryRelatorios{QStringLiteral("qryRelatorios")};

    void Abrir(const QString &identificador);
    QString Identificador() const { return identificador_; }
    QStringList Nomes();
    // Puts qryRelatorios on the model; false when there is none of that name.
    bool Localizar(const QString &nome);
    // Raise "Modelo '<nome>' não foi encontrado" when missing.
    QByteArray Modelo(const QString &nome);
    QString Tipo(const QString &nome);
    // Stores the model under the report's identifier, replacing one of the same name.
    void Gravar(const QString &nome, const QByteArray &modelo, const QString &tipo = TipoModeloRelatorio);
    // Deletes the row the name finds, under whichever of the two identifiers it lies.
    void Excluir(const QString &nome);

private:
    db::Connection *conexao_;
    QString identificador_;
};

// The key of a report's stored model choice: the identifier, or the operator's name, a blank
// and the identifier when the company keeps one choice per operator (ModeloPorUsuário "S").
QString ChaveDaEscolhaDoModelo(const QString &identificador);

struct TEscolhaDoModelo {
    QString Nome;
    bool Usar = false;
    // Further name=value lines a window keeps with its choice.
    QStringList Outras = {};
};
// The lines "edtModelo.Text" and "cbxUsarModelo.Checked" of the key's options in Opções, and
// the others a window keeps there.
TEscolhaDoModelo RestaurarEscolhaDoModelo(const QString &chave);
void GuardarEscolhaDoModelo(const QString &chave, const TEscolhaDoModelo &escolha);

// Models are shared by every operator: replacing one needs the operator's group to have
// ALTERACAO "S", deleting one EXCLUSAO "S"; the server's administrators always may. Raises,
// naming the model, when the operator may not.
enum class TDireitoSobreModelo { Alterar, Excluir };
void VerificarDireitoSobreModelo(TDireitoSobreModelo direito, const QString &nome);

// A report design as the bytes of its model, and back. Files of other report engines
// (.frf, .fr3) are refused.
QByteArray ModeloDoRelatorio(const report::Report &relatorio);
void CarregarModeloNoRelatorio(const QByteArray &modelo, report::Report &relatorio);

// The models the program ships: "<nome>.xml" in the folder "relatorios" beside the program,
// or beside the data dictionary where a build keeps the program's files apart from the program.
QString ArquivoDoModeloDoPrograma(const QString &nome);
// Loads a shipped model into the report: its design and variables (its datasets and functions
// stay). Raises "Modelo '<nome>' não foi encontrado" when the file is missing.
void CarregarModeloDoPrograma(const QString &nome, report::Report &relatorio);
