#pragma once
// The NFS-e's functions of the company database, answered by the program on both engines:
//   FGerarXmlDPSPorNumint(numint)  the DPS without declaration, its start tags "<DPS>" and
//                                  "<infDPS>" left for the caller to frame;
//   FGerarIdDPS(numint)            the start tag of infDPS with its Id;
//   RetornoNFSe(XMLResposta)       one row read from an answer text of `TextoDaResposta`.
// Each is a function that returns rows, so a statement may call it as a value too. A document
// that is not a service invoice gives nothing; a refusal of the builder fails the statement
// with its reason.
#include "NFSENacional/servico/ServicoNFSeNacional.h"
#include "NFSENacional/xml/ConstrutorDPS.h"

#include <QByteArray>
#include <QString>

namespace nfsenacional {

// Registered once, before the first session opens.
void RegistrarFuncoesDoBancoDaNFSe();

// The answer as one text: the HTTP status on the first line, the body after it.
QByteArray TextoDaResposta(int statusHttp, const QByteArray &corpo);
RetornoNFSe LerTextoDaResposta(const QByteArray &texto);

// What FGerarXmlDPSPorNumint gives from the builder's DPS, and back: the declaration and the
// line ends dropped, the two start tags bare; `Enquadrar` puts them back as the builder wrote.
QString CorpoDaDPS(const ResultadoDPS &dps, const QString &namespaceDps = QString::fromLatin1(kNamespaceDPS));
QByteArray EnquadrarDPS(const QString &corpo, const QString &tagInfDps, const QString &namespaceDps = QString::fromLatin1(kNamespaceDPS));

} // namespace nfsenacional
