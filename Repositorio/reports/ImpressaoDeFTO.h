#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class TImpressora;
namespace db {
class Dataset;
}
namespace xbase {
class Expression;
class WorkTable;
class Workspace;
}

// A value a print job offers its layout besides the datasets' fields: the caller creates it
// with its type letter ("C", "N", "D", "M"), length, decimals and name, keeps it in a list and
// sets its value before each document.
struct CampoPadrao {
    CampoPadrao(char tipo, int tamanho, int decimais, const QString &nome)
        : Tipo(tipo), Tamanho(tamanho), Decimais(decimais), Nome(nome) {}
    CampoPadrao() = default;

    QVariant Valor;
    char Tipo = 'C';
    int Tamanho = 0;
    int Decimais = 0;
    QString Nome;
};
using TListaDeCamposPadrao = std::vector<std::unique_ptr<CampoPadrao>>;

// One work file of a print job: the current values of a dataset or of a list of default
// fields, as an in-memory table of the xBase engine under an alias.
class ArqTrab2 {
public:
    ArqTrab2(const QString &alias, const db::Dataset *dataset, const TListaDeCamposPadrao *campos);

    QString Alias() const { return alias_; }
    const db::Dataset *Dataset() const { return dataset_; }
    const TListaDeCamposPadrao *Campos() const { return campos_; }
    xbase::WorkTable *Tabela() const { return tabela_; }

    // Creates the table in the workspace the first time.
    void Criar(xbase::Workspace &area);
    void CopiarValores();

private:
    QString alias_;
    const db::Dataset *dataset_;
    const TListaDeCamposPadrao *campos_;
    xbase::WorkTable *tabela_ = nullptr;   // owned by the workspace
};

// The work files of a print job and the engine they live in.
class BancoDeDadosCB {
public:
    BancoDeDadosCB();
    virtual ~BancoDeDadosCB();
    BancoDeDadosCB(const BancoDeDadosCB &) = delete;
    BancoDeDadosCB &operator=(const BancoDeDadosCB &) = delete;

    // The first work file added is the one the layout's expressions name fields of directly.
    void AdicionarArquivoTrabalho(const QString &alias, const db::Dataset &dataset);
    void AdicionarArquivoDeCamposPadrao(const QString &alias, const TListaDeCamposPadrao &campos);

    // Creates the work files still missing and copies the sources' current values into them;
    // returns the number of work files.
    int LerValores();
    int NumeroDeArquivos() const { return int(arquivos_.size()); }
    QString AliasDoArquivo(int i) const;
    int NumeroDeCampos(int i) const;
    // Type letter, length, decimals and name of field j of work file i (both from 0).
    void ObterCampo(int i, int j, CampoPadrao &campo) const;
    // The default field of that name in the work file of that alias, both without regard to
    // case; null when there is none and `levantar` is false.
    CampoPadrao *ObterCampoPadrao(const QString &alias, const QString &nome, bool levantar = true) const;

protected:
    void LimparCamposPadrao();
    xbase::Workspace &Area() const { return *area_; }
    const std::vector<std::unique_ptr<ArqTrab2>> &Arquivos() const { return arquivos_; }

private:
    std::unique_ptr<xbase::Workspace> area_;
    std::vector<std::unique_ptr<ArqTrab2>> arquivos_;
};

// An element of a text layout: what prints where.
struct TElementoFTO {
    int LinhaNoTexto = 0;   // of the layout text, from 1, for messages
    int Linha = 0;
    int Coluna = 0;
    QString Expressao;
    QString Picture;
    int Comprimento = 0;
    std::shared_ptr<xbase::Expression> Compilada;
    std::vector<QString> Buffers;   // kind simples: one per document of the row
};

// Documents printed through a text layout (FTO) on the raw text printer. Kind simples prints
// whole documents, several side by side in a row; kind itens prints per document a head, its
// items and a foot, each document on its own pages.
class ImpressaoDeFTO : public BancoDeDadosCB {
public:
    enum TTipo { Simples = 0, Itens = 1 };
    static constexpr int ItensPorPagina = 10;

    explicit ImpressaoDeFTO(int tipo);
    ~ImpressaoDeFTO() override;

    int Tipo() const { return tipo_; }
    void DefinirModelo(const QStringList &linhas);
    void DefinirVias(int vias);
    void PedirTesteDePosicionamento();

    // Opens the printer with the options of the text print dialog, reads the layout and
    // compiles its expressions against the work files. A message of the layout's reading is
    // shown and the run abandoned silently (EAbort); any other failure is raised.
    void Iniciar(const QFont &fonte, int linhasPorPagina, int colunas, int destino, bool direta,
                 const QString &stringInicial, const QString &titulo, int colunasPorPagina, bool avanco,
                 int margemSuperior, const QString &impressora = {});
    void ImprimirDocumento();
    void IniciarDocumento();
    void ImprimirItem();
    void FinalizarDocumento();
    // Prints what is still waiting and closes the printer: the screen destination opens the
    // page window; a run that printed nothing warns.
    void Finalizar();

    // The text of a new layout for this job's kind and work files.
    QStringList TextoDeNovoModelo();

    // What the layout read, for the tests and the editor.
    int Parametro(int i) const { return parametros_[size_t(i)]; }
    const std::vector<TElementoFTO> &Elementos() const { return elementos_; }

private:
    void CompilarModelo();
    void CompilarExpressoes();
    void LiberarExpressoes();
    void VerificarIniciado() const;
    void AdicionarDocumentoNaLinha(bool asteriscos);
    void ImprimirLinhaDeDocumentos();
    void IniciarPaginaSeFechada();
    void ImprimirCabecalho();
    void ImprimirRodape();
    void ImprimirElementoDeItens(const TElementoFTO &e, int linha, bool &parar);
    void ImprimirTesteDePosicionamento();
    void EncerrarPendentes();
    void TerminarDocumento(bool limpar);

    int tipo_;
    std::unique_ptr<TImpressora> impressora_;
    std::optional<QStringList> modelo_;
    bool iniciado_ = false;
    int vias_ = 1;
    bool testeDePosicionamento_ = false;
    int parametros_[3] = {0, 0, 0};
    std::vector<TElementoFTO> elementos_;
    int documentosNaLinha_ = 0;
    bool paginaAberta_ = false;
    int itensNaPagina_ = 0;
};
