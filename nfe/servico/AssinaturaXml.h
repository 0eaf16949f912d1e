#pragma once
// The enveloped XML signature of the layout's signed groups (infNFe, infEvento, infInut):
// inclusive canonical XML, RSA-SHA1, SHA-1 digest and the holder's certificate in
// X509Certificate, as layout 4.00 asks. The signed text keeps every byte of the text given:
// the Signature element is placed before the closing tag of the signed group's parent.
#include "nfe/servico/CertificadoNFe.h"

#include <QByteArray>
#include <QString>

namespace nfe {

// Signs the first element named `elemento` (by its attribute Id) of the UTF-8 text `xml`.
// Raises EErro with the reason (a text that is no XML, no such element, no Id).
QByteArray AssinarXml(const QByteArray &xml, const QString &elemento, const CertificadoDigital &certificado);

struct VerificacaoDaAssinatura {
    bool Valida = false;
    QString Motivo;               // why not, when not
    QByteArray CertificadoBase64; // the X509Certificate the signature carries
};
// Verifies every Signature of the text with the key of the certificate it carries: the
// reference must name the Id of the signature's own sibling group, and the digest and the
// signature value must match. The certificate's chain is the authority's concern, not checked.
VerificacaoDaAssinatura VerificarAssinaturaXml(const QByteArray &xml);

// The sending batch of layout 4.00: the XML declaration, `enviNFe` with `idLote` (the record's
// key in 15 digits) and `indSinc` (1 synchronous), the signed invoice, the closing tag; lines
// joined by CR LF. The signed invoice goes in as it stands.
QByteArray MontarLoteEnviNFe(qint64 idDadosNfe, const QByteArray &nfeAssinada, bool sincrono = true);
// The same batch of layout 2.00: `versao` "2.00" and no `indSinc` (its reception is never
// synchronous).
QByteArray MontarLoteEnviNFeV2(qint64 idDadosNfe, const QByteArray &nfeAssinada);

} // namespace nfe
