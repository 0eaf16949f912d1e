#pragma once
// "Importar dados da Receita Federal" of the registration window: the company's name, trade
// name, number and address from the federal revenue service's proof page of the
// registration's CNPJ.
//
// Contract with the window (TEdicaoCadastro):
//   constructor                     in the window's constructor (TabelaEdicao: the CADASTRO master)
//   lblImportarReceitaFederalClick  the link "Importar dados da Receita Federal" clicked
// The handler shows its errors itself (the window's error dialog) and never raises.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class TEdicaoBase;
namespace db {
class Dataset;
}

// The labels of the proof page and the columns they fill; "MUNICÍPIO" fills none by itself
// and goes into CIDADE right after the state.
struct TRotuloDaReceita {
    QString Rotulo;
    QString Coluna;
    bool SoDigitos = false;
};
const QList<TRotuloDaReceita> &RotulosDaReceitaFederal();

// What a proof page's text gives. Its lines end at LF, a CR before it dropped. A line that,
// trimmed, is exactly a label takes the whole next line as its value (digits only where the
// label says so), and reading goes on after that value line.
struct TComprovanteDaReceita {
    // The columns written, in the page's order, each value trimmed; "CIDADE" comes right after
    // "ESTADO" with the municipality read so far (empty when the page gives it later).
    QList<QPair<QString, QString>> Gravacoes;
    // The value each label read showed last, the municipality's included.
    QHash<QString, QString> Valores;

    bool Tem(const QString &coluna) const;
    QString Valor(const QString &coluna) const;
};
TComprovanteDaReceita LerComprovanteDaReceita(const QString &texto);

// The text a browser shows of a reply's body, lines ended by CR LF: HTML (blocks and table
// cells on lines of their own, entities read) in the charset its type or page names, or a
// plain text as it stands.
QString TextoDaPaginaDaReceita(const QByteArray &corpo, const QByteArray &tipoDoConteudo);

// [ReceitaFederal] of "tessela.instalacao.ini" in the program's folder:
//   Endereco=https://<service>/<folder>      the service's folder of "Cnpjreva_Comprovante.asp"
//                                            and of its query page "Cnpjreva_Solicitacao2.asp"
//   ArquivoDeCertificados=<PEM file>         optional: certificates to trust instead of the system's
//   TempoLimite=30                           seconds for the whole request
struct TConfiguracaoReceitaFederal {
    QString Endereco;
    QString ArquivoDeCertificados;
    int TempoLimite = 30;
};
TConfiguracaoReceitaFederal LerConfiguracaoReceitaFederal();
// For tests: the configuration used instead of the installation's (nullopt brings it back).
void DefinirConfiguracaoReceitaFederal(const std::optional<TConfiguracaoReceitaFederal> &configuracao);

// How the query page reaches the operator's browser (QDesktopServices by default); tests
// capture it. An empty function brings back the default. Returns the one it replaces.
using TAbridorDaReceitaFederal = std::function<bool(const QUrl &)>;
TAbridorDaReceitaFederal DefinirAbridorDaReceitaFederal(TAbridorDaReceitaFederal abridor);

class TReceitaFederal {
public:
    enum class TResultado {
        Gravado,               // the proof page's values are in the registration
        VerificacaoDoServico,  // the service asked for its own checks: its page opened, nothing written
    };

    TReceitaFederal(TEdicaoBase &janela, db::Dataset &TabelaEdicao);

    void lblImportarReceitaFederalClick();

    // Asks the service for the proof page of the registration's CNPJ and writes it; raises
    // when the registration has no valid CNPJ, the service fails or a value does not pass.
    TResultado Importar();
    // Checks every value first (the CNPJ, a CEP of 8 digits, a UF of `Estados`, each within
    // its column), then puts the registration into editing and writes the values that differ,
    // in the page's order, through the fields, so their own checks run.
    void Gravar(const TComprovanteDaReceita &comprovante);

    // The service's query page of that CNPJ, for the operator's browser.
    QUrl EnderecoDaConsulta(const QString &cnpj) const;

private:
    TEdicaoBase &janela_;
    db::Dataset &tabela_;
};
