#pragma once
// The recipient's manifestation on a branch's `DFe` row without widgets: "Enviar ciência do
// documento", "Desconhecimento do documento" and "Checar Ciência". Each row write is one short
// transaction on the row of the branch and NSU; a refusal or an error leaves the row as it was.
#include "dfe/distribuicao/DistribuicaoDFe.h"

namespace dfe {

struct ResultadoDaManifestacao {
    QStringList Mensagens; // the result box's lines
    bool Gravou = false;   // the row was changed
};

// tpEvento 1 (acknowledgement) sets `Ciencia` "S", 2 (not recognised) `CienciaConfirmada` "D",
// when the service answers 135 or 573. A key the issuer cancelled (653) or the authority denied
// (654) sends no event: the row takes "C" or "D".
ResultadoDaManifestacao ManifestarDocumento(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, qint64 nsu,
                                            const QString &chave, int tpEvento, const QDateTime &agora);

// Whether the full document is available after the acknowledgement: `CienciaConfirmada` "S".
ResultadoDaManifestacao ChecarCiencia(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, qint64 nsu,
                                      const QString &chave);

// "Buscar NFe": the full document by its key kept in the row's `XML` with its purpose
// (`Finalidade`) in one transaction. Only a full document is kept: a summary is told as not found.
ResultadoDaManifestacao BuscarNFe(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, qint64 nsu, const QString &chave);

// "Salvar XML NFe": the row's XML written whole, UTF-8 without byte-order mark, as
// "<key>-procNFe.xml" in the branch's folder (`DiretórioDFe`), replacing a file of that name. A
// branch without folder, a folder that does not exist, a row without XML or a key of other than
// 44 digits writes nothing and says why.
ResultadoDaManifestacao SalvarXmlNFe(db::Connection &empresa, const FilialDFe &filial, qint64 nsu);

inline constexpr const char *kXmlNaoEncontrado =
    "XML não foi encontrado. A manifestação do destinatário pode demorar para ser reconhecida. Caso a nota exista, aguarde alguns "
    "minutos e tente novamente.";
inline constexpr const char *kMaisDe60Dias = " Notas com mais de 60 dias podem não mais serem disponibilizadas para download.";
inline constexpr const char *kMaisDe3Meses =
    "Nota fiscal emitida a mais de 3 meses e não pode mais ter o XML recuperado. Favor solicitar ao fornecedor o envio do XML.";

} // namespace dfe
