#pragma once
// Which recipe posts a document's provision entry, by its kind, side and a few facts of it: a
// table read in order, the first matching row deciding.
#include <QString>

namespace sf {

enum class ReceitaDaProvisao {
    Nenhuma,
    DocumentoTransferido,
    Servico,
    ServicoSemCadastro,
    RPA,
    RPASemCadastro,
    Bolsa,
    BolsaSemCadastro,
    FreteContratado,
    Entrada,
    EntradaServico,
    SimplesRemessaEntrada,
    Padrao,
    SaidaEstoque,
    Venda,
    VendaServico,
    SimplesRemessaSaida,
    ICMSRemessa,
    Transferencia,
    Devolucao,
    RetornoVenda,
    ComICMS,
};

struct DocumentoDaProvisao {
    int Tipo = 0;
    bool Receber = false;
    bool TransferenciaAberta = false;  // an open transfer row of the document
    bool CadastroContabiliza = true;   // the person posts provisions
    bool AquisicaoDeTransporte = false;
    bool LocalDeTerceiro = false;      // or the installation's option that treats every local so
    bool SimplesRemessaContabilizada = false; // `NãoContabilizarSimplesRemessa` 'N'
};

ReceitaDaProvisao EscolherReceitaDaProvisao(const DocumentoDaProvisao &d);
QString NomeDaReceita(ReceitaDaProvisao r);

} // namespace sf
