#pragma once
// What the product register decides without a window: its details and how each is linked, what
// a copy takes, which tabs a product type shows, the checks before a save and the works code.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pd {

// A detail of the product: the editor's dataset, its table, the column the product's key goes
// into and the tab it is edited on. In the order the save applies them.
struct TDetalheDoProduto {
    const char *dataset;
    const char *tabela;
    const char *ligacao;
    const char *aba;
};
const std::array<TDetalheDoProduto, 14> &DetalhesDoProduto();

// The details a copy of a product takes, in the order they are copied: each row of the source
// with every column but the link (and the table's own identity, which the database draws).
struct TCopiaDoDetalhe {
    const char *tabela;
    const char *ligacao;
    const char *dataset;
};
const std::array<TCopiaDoDetalhe, 10> &DetalhesCopiados();

// What a product type shows. sistemaDeObras: one of the works systems is selected;
// entradaComoServico: the service-entry box is ticked; especificacoes: the specifications
// detail is open.
struct TAbasDoTipo {
    bool bem = false;
    bool complemento = false;
    bool tributos = false;
    bool tributosServicos = false;
    bool composicao = false;
    bool especificacoes = false;
    bool fabricante = false;   // the maker panel, "Aplicação" and its label
    bool precoECusto = false;
    bool mvaDesabilitado = false;
    bool usoEmOS = false;      // "&Uso em OS" shown; unticked and hidden otherwise
};
TAbasDoTipo AbasDoTipo(const QString &tipo, bool sistemaDeObras, bool entradaComoServico, bool especificacoes);

// 'OB' and 'AO', the works systems.
bool SistemaDeObras(const QString &sistema);

// The checks before a save, in their order: the asset question, five refusals and a warning.
enum class TTipoDeVerificacao { Pergunta, Recusa, Aviso };
struct TVerificacaoDoProduto {
    TTipoDeVerificacao tipo;
    const char *campo;      // the field that takes the focus; empty for the question
    QString mensagem;
};
const std::array<TVerificacaoDoProduto, 7> &VerificacoesDoProduto();

// What the checks read of the product being saved.
struct TDadosDoProduto {
    QString tipo;
    bool temBem = false;          // the asset row exists (not just being typed)
    QString identificacao;
    QString unidade;
    QString grupo;
    QString cTribNac;
    QString cTribMun;
    bool avisarIdentificacaoLonga = false;   // the installation option that warns over 120
};
// The first check that applies, as its index in VerificacoesDoProduto(); none when the product
// may be saved without a word. Empty means an empty text; blanks count as content.
std::optional<size_t> PrimeiraVerificacao(const TDadosDoProduto &p, size_t aPartirDe = 0);

// Works input codes: the class followed by four digits.
// The number of a code of the class: the text after the two characters, 0 when it is no whole
// number.
int NumeroDoCodigoDeInsumo(const QString &codigo);
// The code of a number: empty unless the number is from 1 to 9999.
QString CodigoDeInsumo(const QString &classe, int numero);
// The greatest number among the codes of the class (0 when none is numbered).
int MaiorNumeroDeInsumo(const QStringList &codigosDaClasse);

}
