#pragma once
// The document a return, devolution, remittance or transfer undoes: picked from the list of
// documents that may be reversed or typed into the header, checked against that list, and its
// items still unreversed brought in under the item contract, with a history proposed.
#include <QDialog>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>

class TEdicaoDocFinanceiro;

namespace db {
class Field;
}

namespace sf {

// What each reversing kind names: the header and item columns, whether it refers to an output
// (else to an entry), the person the list filters by, and the type of the documents that already
// reversed the same one.
struct EstornoDoTipo {
    int Tipo;
    bool Receber;
    const char *Cabecalho;
    const char *Item;
    bool RefereSaida;
    const char *Pessoa;          // null: the list is not shown, the number is typed
    const char *TipoQueEstorna;  // of the DOCREC documents already reversing it
    const char *TipoDaEntrada;   // entry-reference kinds: the referenced entry's type
};
std::span<const EstornoDoTipo> EstornosDosTipos();
std::optional<EstornoDoTipo> EstornoDe(int tipo, bool receber);

inline constexpr const char *PerguntaSubstituirItens =
    "Os itens do documento serão substituídos pelos do documento a estornar. Deseja continuar?";
inline constexpr const char *PerguntaNotaComplementar =
    "Este campo deve ser preenchido apenas caso esta nota seja complementar de valor e de ICMS ST. Deseja continuar?";

// Attaches the header field's check and the header edit's list button.
void LigarEstorno(TEdicaoDocFinanceiro &editor);
// The header edit's button and the item column's: the list, the chosen number into the field.
void edtDocEstornadoButtonClick(TEdicaoDocFinanceiro &editor);
void edtDocEstornadoITButtonClick(TEdicaoDocFinanceiro &editor);
// The header field received a number: checked, the items refilled, the history proposed.
void DocrecDocEstornadoValidate(TEdicaoDocFinanceiro &editor, db::Field &campo);
// The referenced document's items less what other documents already reversed (this one's own
// saved items left out).
void PreencherItensDaEntradaEstornada(TEdicaoDocFinanceiro &editor, int numero);
void PreencherItensDaSaidaEstornada(TEdicaoDocFinanceiro &editor, int numero, const QString &tipoQueEstorna);

} // namespace sf

// "Contabilização": whether a devolution returns goods entered for stock or for consumption.
class TPerguntaContabilizacaoDevolucao : public QDialog {
    Q_OBJECT
public:
    explicit TPerguntaContabilizacaoDevolucao(QWidget *dono);
};
