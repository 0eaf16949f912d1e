#pragma once
// The one reader of a supplier's NF-e (layout 4.00, alone or in nfeProc), read as XML: the
// identification, the issuer, the items with whichever ICMS group each has, the totals, the
// billing and the freight, insurance, other and discount values. The signature is verified
// before anything is read, so a changed byte refuses the note.
#include "nfe/xml/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace dfe {

struct EmitenteLido {
    QString CNPJ, CPF, Nome, Fantasia, IE, Logradouro, Numero, Complemento, Bairro, CodigoMunicipio, Municipio, UF, CEP, Fone, Pais;
};

struct IcmsLido {
    QString Grupo; // the group's element: "ICMS00", "ICMS10", "ICMSSN102", ...
    QString Origem, CST; // CST, or CSOSN in the Simples' groups
    nfe::Decimal vBC, pICMS, vICMS, vBCST, pICMSST, vICMSST, pRedBC;
};

struct ItemLido {
    int Numero = 0;
    QString Codigo, EAN, Descricao, NCM, CFOP, Unidade;
    nfe::Decimal Quantidade, ValorUnitario, ValorProduto, Desconto, Frete, Seguro, Outros, vIPI;
    IcmsLido Icms;
};

struct ParcelaLida {
    QString Numero;
    QDate Vencimento;
    nfe::Decimal Valor;
};

struct TotaisLidos {
    nfe::Decimal vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vOutro, vIPI, vNF;
};

struct NotaLida {
    QString Chave, Modelo, Serie, Numero, NaturezaOperacao, Finalidade, TipoNF;
    QDate Emissao;
    QString CNPJDestinatario;
    EmitenteLido Emitente;
    std::vector<ItemLido> Itens;
    TotaisLidos Totais;
    std::vector<ParcelaLida> Parcelas;
    QString Protocolo; // of protNFe, when the file carries it
    QString Raiz;      // the file's root element: "nfeProc", "NFe"
    // The elements read unconditionally that the file lacks ("ide/serie", "det[2]/prod/qCom"),
    // and an issuer or recipient known by CPF: an import stops on any of them.
    QStringList Faltando;
};

struct LeituraDaNFe {
    bool Lida = false;
    QString Recusa; // why not: no XML, no NF-e, no signature or one that does not verify
    NotaLida Nota;
};

// The note of the text; `verificarAssinatura` false only for a text known to be the builder's own.
LeituraDaNFe LerNFe(const QByteArray &xml, bool verificarAssinatura = true);

// The purposes of finNFe: 1 normal, 2 complementary, 3 adjustment, 4 return.
struct FinalidadeDaNFe {
    const char *Codigo;
    const char *Descricao;
};
std::span<const FinalidadeDaNFe> FinalidadesDaNFe();
QString DescricaoDaFinalidade(const QString &finNFe);

} // namespace dfe
