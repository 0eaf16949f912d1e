#pragma once
#include <QString>
#include <optional>

namespace database {

// The value of the pair `nome` (case and outer blanks ignored) in a text of name=value pairs
// as the operations log keeps them: pairs on lines or separated by commas, a value with a
// comma in double quotes with its inner quotes doubled. Empty optional when the pair is not
// there; the first pair of the name wins.
std::optional<QString> ExtrairValor(const QString &nome, const QString &texto);

// Installs on every new session the scalar functions the reports over the operations log use:
// ExtrairValor(name, text) as above (null for a missing pair or a null text) (the budget of an
// input in a works, that the same reports read, is the works functions'); and the procedure RegistrarMovimento (@Hora, @Operador, @Tipo,
// @Tabela, @Complemento; no @Hora takes the moment of the insert), the one way an operator
// writes a line of RegMov; and RegistrarAutorizacao (@Hora, @Operador, @Autorizador, @Direito,
// @Autorizado, @Motivo), the same for RegAutorizacao. Safe to call again.
void RegistrarFuncoesDoRegistroDeMovimentos();

}
